# Heapdial: `make run` starts the gauge, `make test` runs every test.
BUILD ?= build
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build setup run test bench clean

all: build

setup:
	@sh tools/setup

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: setup
	@$(MAKE) --no-print-directory build
	./$(BUILD)/heapdial $(ARGS)

test: setup
	@$(MAKE) --no-print-directory build
	sh tools/with-x ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: setup
	@$(MAKE) --no-print-directory build
	sh tools/with-x sh bench/run

clean:
	rm -rf $(BUILD)
