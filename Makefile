# make run       builds everything and starts ROUTEGEN on a fresh copy of the example job
# make test      builds everything and runs every test: the suite, the suite again under
#                AddressSanitizer and UndefinedBehaviorSanitizer, the fuzzers for a bounded
#                time, and the benchmarks
# make check     the suite alone (the quick loop while working)
# make sanitize, make fuzz, make bench   one part each
# make plot      draws the example job that make run left in scratch/example to ROAD.svg there
BUILD ?= build
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 30
EXAMPLE := scratch/example
CTEST = ctest --output-on-failure -j $(JOBS) --timeout 300

.PHONY: all packages build run test check sanitize fuzz bench clean

all: build

# The Debian packages the build and the tests need, installed when missing.
packages:
	@tools/install-packages

$(BUILD)/Makefile: CMakeLists.txt
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: packages $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS)

# The committed example never changes: ROUTEGEN works on a copy.
run: build
	rm -rf $(EXAMPLE)
	mkdir -p $(EXAMPLE)
	cp examples/road/ROAD.SEQ examples/road/ROAD.PVI examples/road/ROAD.SUP $(EXAMPLE)/
	$(BUILD)/make_coordinate_file examples/road/points.txt $(EXAMPLE)/ROAD.cr5
	@echo "Example job in $(EXAMPLE): answer ROAD at the first question, 1 and 3 for the sequence lines, ROAD for the PVI file."
	cd $(EXAMPLE) && ../../$(BUILD)/routegen

.PHONY: plot
# The example job's plan and profile, drawn where make run left the job.
plot: build
	@test -f $(EXAMPLE)/ROAD.cr5 || { echo "No example job in $(EXAMPLE): make run makes it."; exit 1; }
	$(BUILD)/roadplot $(EXAMPLE)/ROAD.cr5 --lines 1-3 --station 0 --pvi $(EXAMPLE)/ROAD.PVI -o $(EXAMPLE)/ROAD.svg

test: check sanitize fuzz bench

check: build
	$(CTEST) --test-dir $(BUILD)

sanitize: packages
	cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROUTEGEN_SANITIZE=ON
	cmake --build build-sanitize -j $(JOBS)
	$(CTEST) --test-dir build-sanitize

fuzz: packages
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROUTEGEN_FUZZ=ON -DROUTEGEN_SANITIZE=ON
	cmake --build build-fuzz -j $(JOBS) --target sequence_fuzz profile_fuzz coordinates_fuzz make_coordinate_file
	fuzz/run-fuzzers.sh build-fuzz $(FUZZ_SECONDS)

bench: build
	$(BUILD)/bench/staking_bench
	$(BUILD)/bench/scan_mode_bench

clean:
	rm -rf $(BUILD) build-sanitize build-fuzz scratch
