# Two commands for a fresh Debian 12 machine:
#   make run    install what is missing, build the editor, its help file, the command-line
#               tool and the function list files, open the editor
#   make test   install what is missing, build, run every test: the normal suite, the same
#               suite under the address and undefined-behaviour sanitizers, and every fuzz
#               target over its seeds plus a short run
# More:
#   make fuzz      fuzz every target for FUZZ_SECONDS seconds (60), side by side
#   make bench     build optimised and print the benchmark figures
#   make install   install for this user (PREFIX, ~/.local by default)
#   make uninstall remove what the last make install put down
#   make package   build the Debian package (build/quorvel_<version>_<arch>.deb)
BUILD ?= build
ASAN_BUILD ?= $(BUILD)/asan
FUZZ_BUILD ?= $(BUILD)/fuzz
BENCH_BUILD ?= $(BUILD)/bench
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
FUZZ_SECONDS ?= 60
SHARED ?= $(CURDIR)/../shared
PREFIX ?= $(HOME)/.local

# Leaks are looked for in every test, the GUI tests included.
SAN_ENV = UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1
CTEST = ctest --output-on-failure -j $(JOBS) --timeout 300

.PHONY: run test build setup setup-run clean install uninstall package asan-build fuzz-build \
	bench-build test-asan test-fuzz fuzz bench

setup:
	@tools/setup.sh

setup-run:
	@tools/setup.sh --run

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# Only what the window needs is built: the tests are left for `make test`.
run: setup-run $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target quorvel_run
	@if [ -z "$${DISPLAY:-}" ] && [ -z "$${WAYLAND_DISPLAY:-}" ]; then \
		echo "make run: no display (DISPLAY and WAYLAND_DISPLAY are unset); start it from a desktop session."; \
		exit 1; \
	fi
	$(BUILD)/bin/Quorvel $(ARGS)

# --- sanitizer build of the whole suite (gcc, address + undefined behaviour) ---
$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_SANITIZE=ON

asan-build: setup $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)

test-asan: asan-build
	cd $(ASAN_BUILD) && $(SAN_ENV) $(CTEST)

# --- libFuzzer build (clang) ---
$(FUZZ_BUILD)/build.ninja:
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_CXX_COMPILER=clang++ -DQUORVEL_GUI=OFF -DQUORVEL_TESTS=OFF -DQUORVEL_FUZZ=ON \
		-DQUORVEL_SHARED_DIR=$(SHARED)

fuzz-build: setup $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets

# Every target over its seeds and saved regression inputs, then a short bounded run of each.
test-fuzz: fuzz-build
	cd $(FUZZ_BUILD)/fuzz && $(SAN_ENV) $(CTEST)

fuzz: fuzz-build
	FUZZ_SECONDS=$(FUZZ_SECONDS) fuzz/fuzz_all.sh $(CURDIR)/$(FUZZ_BUILD) $(CURDIR) $(SHARED)

# Everything; the normal suite runs last so that its summary ends the output. A failure of an
# earlier part still fails the whole run.
test: build asan-build fuzz-build
	@status=0; \
	$(MAKE) --no-print-directory test-fuzz || status=1; \
	$(MAKE) --no-print-directory test-asan || status=1; \
	cd $(BUILD) && $(CTEST) || status=1; \
	if [ $$status -ne 0 ]; then echo "make test: some part failed (see above)"; fi; \
	exit $$status

# --- benchmarks (optimised build; -O2, as gcc 12 gives false -Wrestrict warnings at -O3) ---
$(BENCH_BUILD)/build.ninja:
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_TESTS=OFF \
		-DQUORVEL_BENCH=ON

bench-build: setup $(BENCH_BUILD)/build.ninja
	cmake --build $(BENCH_BUILD) -j $(JOBS)

bench: bench-build
	bench/run_all.sh $(CURDIR)/$(BENCH_BUILD) $(CURDIR)

# --- installation for this user (~/.local unless PREFIX is given) ---
install: build
	cmake --install $(BUILD) --prefix "$(PREFIX)"

uninstall:
	cmake --build $(BUILD) --target uninstall

# --- the Debian package, for a system-wide installation under /usr ---
# Checked with lintian when it is installed (tools/setup.sh installs it); an error fails.
package: build
	cmake --build $(BUILD) --target package
	@if command -v lintian >/dev/null 2>&1; then \
		echo "lintian --pedantic $(BUILD)/quorvel_*.deb"; \
		lintian --pedantic --fail-on error $(BUILD)/quorvel_*.deb; \
	else \
		echo "make package: lintian is not installed, so the package was not checked"; \
	fi

clean:
	rm -rf $(BUILD)
