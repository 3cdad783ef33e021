# make build | make test | make run    (each installs missing Debian packages first)
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps configure build test run bench clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

run: build
	@if [ -x $(BUILD_DIR)/intercom_console ]; then $(BUILD_DIR)/intercom_console $(ARGS); \
	 else echo "The console program is not built yet: only the libraries and their tests exist."; fi

clean:
	@rm -rf $(BUILD_DIR)
