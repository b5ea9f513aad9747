# make run       builds ROUTEGEN and starts it on the example job in scratch/example: made
#                from examples/road the first time, kept with its points after that
# make example-reset   throws the example job away and makes it afresh
# make install PREFIX=DIR   installs the programs and their manual pages under DIR
#                (bin/, share/man/man1/; /usr/local by default)
# make package   the Debian package, build/routegen_VERSION_ARCH.deb
# make test      builds everything and runs every test: the suite, the suite again under
#                AddressSanitizer and UndefinedBehaviorSanitizer, the fuzzers for a bounded
#                time, and the benchmarks
# make check     the suite alone (the quick loop while working)
# make sanitize, make fuzz, make bench   one part each
# make windows   cross-builds the Windows executables into build-windows/
# make windows-test   runs them under Wine against the Linux build
# make windows-zip    the Windows executables in build-windows/routegen-windows.zip
# make plot      draws the example job that make run left in scratch/example to ROAD.svg there
# make example-drawing   draws examples/road/ROAD.svg, the README's picture, afresh
BUILD ?= build
WINDOWS_BUILD ?= build-windows
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 30
EXAMPLE ?= scratch/example
PREFIX ?= /usr/local
CTEST = ctest --output-on-failure -j $(JOBS) --timeout 300

.PHONY: all packages build run example example-reset install package test check sanitize fuzz bench windows windows-test windows-zip clean

all: build

# The Debian packages the build and the tests need, installed when missing.
packages:
	@tools/install-packages

# The configure finds the packages, so it waits for them (order only: a
# package check alone does not configure again), also under make -j.
$(BUILD)/Makefile: CMakeLists.txt | packages
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: packages $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS)

# ROUTEGEN works on the example job in place, so the points it stores stay from
# one run to the next. Only the programs are built, not the test suite.
run: packages $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS) --target routegen
	@$(MAKE) --no-print-directory $(EXAMPLE)
	@echo "Example job in $(EXAMPLE), kept between runs (make example-reset starts it afresh)."
	@echo "Answer ROAD at the first question, 1 and 3 for the sequence lines, ROAD for the PVI file."
	cd $(EXAMPLE) && $(abspath $(BUILD))/routegen

example: packages $(BUILD)/Makefile
	@$(MAKE) --no-print-directory $(EXAMPLE)

example-reset: packages $(BUILD)/Makefile
	rm -rf $(EXAMPLE)
	@$(MAKE) --no-print-directory $(EXAMPLE)

# The example job, made only when there is none, from its readable source (the
# committed example never changes). It is put together in a side folder and
# moved in place whole, so an interrupted making leaves no half job behind.
$(EXAMPLE):
	rm -rf $@.new
	mkdir -p $@.new
	cp examples/road/ROAD.SEQ examples/road/ROAD.PVI examples/road/ROAD.SUP $@.new/
	cmake --build $(BUILD) --target cogo && $(BUILD)/cogo import examples/road/points.csv $@.new/ROAD.cr5
	mv $@.new $@

install: packages $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS) --target installables
	cmake --install $(BUILD) --prefix $(PREFIX)

# cpack builds whatever is out of date in $(BUILD) first; the build before it
# does that in parallel.
package: build
	cd $(BUILD) && cpack

.PHONY: plot
# The example job's plan and profile, drawn where make run left the job.
plot: build
	@test -f $(EXAMPLE)/ROAD.cr5 || { echo "No example job in $(EXAMPLE): make run makes it."; exit 1; }
	$(BUILD)/roadplot $(EXAMPLE)/ROAD.cr5 --lines 1-3 --station 0 --pvi $(EXAMPLE)/ROAD.PVI --unit meter -o $(EXAMPLE)/ROAD.svg

.PHONY: example-drawing
# The README's picture: the example job before any staking, dated as the
# tests date it, so that the suite can check the picture is up to date.
example-drawing: build
	rm -rf $(BUILD)/example-drawing
	mkdir -p $(BUILD)/example-drawing
	cp examples/road/ROAD.SEQ examples/road/ROAD.PVI $(BUILD)/example-drawing/
	$(BUILD)/cogo import examples/road/points.csv $(BUILD)/example-drawing/ROAD.cr5
	cd $(BUILD)/example-drawing && SOURCE_DATE_EPOCH=1766534400 ../roadplot ROAD.cr5 --lines 1-3 --station 0 \
	  --pvi ROAD.PVI --unit meter -o $(abspath examples/road/ROAD.svg)

test: check sanitize fuzz bench windows-test

check: build
	$(CTEST) --test-dir $(BUILD)

sanitize: packages
	cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROUTEGEN_SANITIZE=ON
	cmake --build build-sanitize -j $(JOBS)
	$(CTEST) --test-dir build-sanitize

fuzz: packages
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROUTEGEN_FUZZ=ON -DROUTEGEN_SANITIZE=ON
	cmake --build build-fuzz -j $(JOBS) --target sequence_fuzz profile_fuzz coordinates_fuzz landxml_fuzz coordinate_seeds
	fuzz/run-fuzzers.sh build-fuzz $(FUZZ_SECONDS)

bench: build
	$(BUILD)/bench/staking_bench
	$(BUILD)/bench/scan_mode_bench
	$(BUILD)/bench/cogo_bench
	$(BUILD)/bench/stakeout_bench

windows: packages
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

windows-test: build windows
	JOBS=$(JOBS) tools/wine-tests $(BUILD) $(WINDOWS_BUILD)

# Every program of the project: the .exe files at the top of the build folder,
# stripped of their debugging information, with the licences of what is
# linked into them (pugixml, and MinGW-w64's runtime and thread library).
windows-zip: windows
	rm -rf $(WINDOWS_BUILD)/zip $(WINDOWS_BUILD)/routegen-windows.zip
	mkdir -p $(WINDOWS_BUILD)/zip
	cp $(WINDOWS_BUILD)/*.exe $(WINDOWS_BUILD)/zip/
	x86_64-w64-mingw32-strip $(WINDOWS_BUILD)/zip/*.exe
	cp /usr/src/pugixml/LICENSE.md $(WINDOWS_BUILD)/zip/pugixml-LICENSE.md
	cp /usr/share/doc/mingw-w64-x86-64-dev/copyright $(WINDOWS_BUILD)/zip/mingw-w64-COPYRIGHT.txt
	cd $(WINDOWS_BUILD)/zip && zip -q ../routegen-windows.zip *

# The example job in scratch/ stays: make example-reset throws it away.
clean:
	rm -rf $(BUILD) build-sanitize build-fuzz $(WINDOWS_BUILD)
