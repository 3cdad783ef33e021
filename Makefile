# make build | make test | make run    (each installs missing Debian packages first)
# make test-asan | make test-tsan      the whole suite under AddressSanitizer+UBSan / ThreadSanitizer
# make fuzz                            every fuzz target for FUZZ_SECONDS each (clang, libFuzzer)
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
TSAN_DIR ?= build-tsan
# The compiler of the AddressSanitizer build: gcc, or clang, whose instrumented objects also carry
# libFuzzer's coverage, so that `make fuzz` links its programs in that build instead of compiling
# every library once more in a build of its own.
ASAN_COMPILER ?= gcc
FUZZ_DIR ?= $(if $(filter clang,$(ASAN_COMPILER)),$(ASAN_DIR),build-fuzz)
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Sanitizer builds leave the benchmarks out: they measure nothing there.
SAN_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DIC_BUILD_BENCH=OFF
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 4

# A finding stops the test that made it; reports carry stacks.
export ASAN_OPTIONS ?= halt_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1
export UBSAN_OPTIONS ?= halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS ?= suppressions=$(CURDIR)/tests/sanitizers/lsan.supp
export TSAN_OPTIONS ?= halt_on_error=1:second_deadlock_stack=1:suppressions=$(CURDIR)/tests/sanitizers/tsan.supp

# ccache (CMAKE_CXX_COMPILER_LAUNCHER=ccache) hits on compiles that use a precompiled header only
# when it may ignore the header's defines and time stamps.
export CCACHE_SLOPPINESS ?= pch_defines,time_macros,include_file_mtime,include_file_ctime

CTEST_FLAGS ?= --output-on-failure

.PHONY: deps configure build test run screenshots bench clean test-asan test-tsan fuzz

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && ctest $(CTEST_FLAGS) -j $(JOBS)

# (A build-asan made with the other compiler goes first: CMake keeps the compiler of a build folder.)
ASAN_CC = $(if $(filter clang,$(ASAN_COMPILER)),-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)

test-asan: deps
	@cmake -S . -B $(ASAN_DIR) -G Ninja $(SAN_FLAGS) -DIC_SANITIZE=address $(ASAN_CC)
	@cmake --build $(ASAN_DIR) -j $(JOBS)
	@cd $(ASAN_DIR) && ctest $(CTEST_FLAGS) -j $(JOBS)

# ThreadSanitizer's programs run several times slower and each keeps more threads busy: the suite
# runs half as many at a time (and CMake gives each test a longer timeout there).
TSAN_TEST_JOBS ?= $(shell n=$$(( $(JOBS) / 2 )); echo $$(( n > 0 ? n : 1 )))

# TSAN_LABELS="net ui ...": only those test folders (CTest labels), and only their programs are built.
TSAN_LABELS ?=
_space := $(subst ,, )
TSAN_BUILD_TARGETS = $(if $(strip $(TSAN_LABELS)),--target $(addprefix tests_,$(TSAN_LABELS)))
TSAN_CTEST_LABELS = $(if $(strip $(TSAN_LABELS)),-L '^($(subst $(_space),|,$(strip $(TSAN_LABELS))))$$')

test-tsan: deps
	@cmake -S . -B $(TSAN_DIR) -G Ninja $(SAN_FLAGS) -DIC_SANITIZE=thread
	@cmake --build $(TSAN_DIR) -j $(JOBS) $(TSAN_BUILD_TARGETS)
	@cd $(TSAN_DIR) && ctest $(CTEST_FLAGS) -j $(TSAN_TEST_JOBS) $(TSAN_CTEST_LABELS)

# In a build of its own (build-fuzz) only the fuzz programs and what they link are built.
fuzz: deps
	@cmake -S . -B $(FUZZ_DIR) -G Ninja $(SAN_FLAGS) -DIC_SANITIZE=address -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ $(if $(filter $(ASAN_DIR),$(FUZZ_DIR)),,-DIC_BUILD_TESTS=OFF)
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzzers
	@bash scripts/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_JOBS)

# The console against the simulated server pair (SIM=0: the console alone, with its stored profiles).
SIM ?= 1
run: build
	@bash scripts/run-console.sh $(BUILD_DIR) $(SIM) $(ARGS)

# PNGs of every screen area, light and dark, 1600x900, in $(BUILD_DIR)/screenshots/<area>-<theme>.png:
# the tests that take them (tests/support/Screenshots.h) run with IC_SCREENSHOTS set. The window
# tests drive the program offscreen against the simulator, each in a process of its own (ctest
# runs every GoogleTest case alone: two main windows in one process trip over Qt's animation
# timer); QmlTests.* shoot pages over fakes, DevicesTabEndToEnd.Shows* the devices tab over the demo.
# SHOT_LANGUAGE=ru_RU: every shot in Russian (LANG is left alone: it is the shell's locale).
SHOT_TESTS ?= ^(MainWindow\.|QmlTests\.|DevicesTabEndToEnd\.Shows)
SHOT_LANGUAGE ?= en_US
screenshots: build
	@rm -rf $(BUILD_DIR)/screenshots
	@cd $(BUILD_DIR) && IC_SCREENSHOTS=$(abspath $(BUILD_DIR))/screenshots IC_SCREENSHOTS_LANGUAGE=$(SHOT_LANGUAGE) \
	  QT_QPA_PLATFORM=offscreen \
	  ctest $(CTEST_FLAGS) -j $(JOBS) -R '$(SHOT_TESTS)' && ls screenshots

clean:
	@rm -rf $(BUILD_DIR) $(ASAN_DIR) $(TSAN_DIR) build-fuzz
