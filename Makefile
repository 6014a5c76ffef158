# Heapdial: `make run` starts the gauge, `make test` runs every test.
BUILD ?= build
# `make check-sanitize` builds here, with AddressSanitizer and UBSan.
SANITIZE_BUILD ?= build-sanitize
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build program setup run test check-sanitize soak bench fuzz clean install uninstall deb screenshots golden

all: build

setup:
	@sh tools/setup

# The builds made here treat a compiler warning as an error, so a new one
# fails the build and CI; the Debian package's build, whose compiler may be
# newer, does not.
WERROR = -DHEAPDIAL_WERROR=ON

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Only the program: the tests and benchmarks wait for `make test`.
program: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target heapdial

run: setup
	@$(MAKE) --no-print-directory program
	./$(BUILD)/heapdial $(ARGS)

test: setup
	@$(MAKE) --no-print-directory build
	sh tools/with-x ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Every report ends the process with code 99, which no test expects of a
# child process, so it fails its test; only the leaks listed in
# tools/lsan.supp (libraries', never ours) are let through. The slow unwinder
# follows malloc through libraries built without frame pointers, so those
# suppressions always see the whole stack.
SANITIZE_ENV = \
	ASAN_OPTIONS=halt_on_error=1:exitcode=99:detect_leaks=1:fast_unwind_on_malloc=0:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
	UBSAN_OPTIONS=halt_on_error=1:exitcode=99:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0

$(SANITIZE_BUILD)/CMakeCache.txt:
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DHEAPDIAL_SANITIZE=ON -DHEAPDIAL_BENCH=OFF $(WERROR)

check-sanitize: setup $(SANITIZE_BUILD)/CMakeCache.txt
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	$(SANITIZE_ENV) sh tools/with-x ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

# The README's pictures: the end-to-end test that takes them writes them into
# $(BUILD)/screenshots/; only this target copies them into the repository.
screenshots: setup
	@$(MAKE) --no-print-directory build
	sh tools/with-x ctest --test-dir $(BUILD) --output-on-failure -R '^e2e\.screenshots$$'
	mkdir -p docs/screenshots
	rm -f docs/screenshots/*.png
	cp $(BUILD)/screenshots/*.png docs/screenshots/

# The golden pictures: after a deliberate change to what the platform draws,
# this redraws every reference in tests/golden/. Look at each one before
# committing it.
golden: setup
	@$(MAKE) --no-print-directory build
	rm -f tests/golden/*.png
	HEAPDIAL_GOLDEN_WRITE=1 sh tools/with-x ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -R '^Golden/'

# A million sampling ticks with the user's commands and dialogs mixed in,
# optimised and under the sanitizers (about ten minutes);
# HEAPDIAL_SOAK_TICKS=n runs a shorter one.
SOAK_BUILD ?= build-soak

$(SOAK_BUILD)/CMakeCache.txt:
	cmake -S . -B $(SOAK_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHEAPDIAL_SANITIZE=ON -DHEAPDIAL_BENCH=OFF $(WERROR)

soak: setup $(SOAK_BUILD)/CMakeCache.txt
	cmake --build $(SOAK_BUILD) -j $(JOBS) --target test_soak
	$(SANITIZE_ENV) sh tools/with-x ./$(SOAK_BUILD)/test_soak

# FOOTPRINT passes options to bench/footprint, e.g. FOOTPRINT="--cpu 30".
bench: setup
	@$(MAKE) --no-print-directory build
	sh tools/with-x sh bench/run
	bash bench/footprint $(FOOTPRINT)

# Each fuzz target runs over its seeds in fuzz/corpus/ for FUZZ_RUNS inputs
# or FUZZ_TIME seconds, whichever ends first; what it finds stays in
# $(FUZZ_BUILD), never in the repository.
FUZZ_BUILD ?= build-fuzz
FUZZ_RUNS  ?= 20000
FUZZ_TIME  ?= 120

$(FUZZ_BUILD)/CMakeCache.txt:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHEAPDIAL_FUZZ=ON -DHEAPDIAL_BENCH=OFF

fuzz: setup $(FUZZ_BUILD)/CMakeCache.txt
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	sh fuzz/run $(FUZZ_BUILD) $(FUZZ_RUNS) $(FUZZ_TIME)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(SOAK_BUILD) $(FUZZ_BUILD)

# `make install` (PREFIX, DESTDIR as usual) installs the program stripped of
# its debug information, as `install -s` does; `make uninstall` removes
# exactly the files the install rules name, listed in
# $(BUILD)/installed-files.txt.
PREFIX ?= /usr/local

install: program
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

uninstall: $(BUILD)/CMakeCache.txt
	while read -r f; do rm -f "$(DESTDIR)$(PREFIX)/$$f"; done <$(BUILD)/installed-files.txt

# The package, source and binary, is built from a copy of the tree, so its
# by-products stay in $(BUILD)/deb, where the .deb ends up.
deb:
	rm -rf $(BUILD)/deb
	mkdir -p $(BUILD)/deb/heapdial
	tar -c --exclude-vcs --exclude=./$(BUILD) --exclude=./$(SANITIZE_BUILD) --exclude='./build*' -f - . | tar -x -C $(BUILD)/deb/heapdial
	cd $(BUILD)/deb/heapdial && dpkg-buildpackage -us -uc
	@ls $(BUILD)/deb/*.deb
