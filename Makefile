# make run   builds everything and starts ROUTEGEN on a fresh copy of the example job
# make test  builds everything and runs every test
BUILD ?= build
JOBS ?= $(shell nproc)
EXAMPLE := scratch/example

.PHONY: all build run test geosim clean

all: build

$(BUILD)/Makefile: CMakeLists.txt
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS)

# The committed example never changes: ROUTEGEN works on a copy.
run: build
	rm -rf $(EXAMPLE)
	mkdir -p $(EXAMPLE)
	cp examples/road/ROAD.SEQ examples/road/ROAD.PVI examples/road/ROAD.SUP $(EXAMPLE)/
	$(BUILD)/make_coordinate_file examples/road/points.txt $(EXAMPLE)/ROAD.cr5
	@echo "Example job in $(EXAMPLE): answer ROAD at the first question, 1 and 2 for the sequence lines, ROAD for the PVI file."
	cd $(EXAMPLE) && ../../$(BUILD)/routegen

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 300

clean:
	rm -rf $(BUILD) scratch
