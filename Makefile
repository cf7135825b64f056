# Orvo Player Kalo — top-level commands. Each target installs what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
MAKEFLAGS  += --no-print-directory
BUILD_DEPS := $(wildcard packaging/debian-*-deps.txt)
CTEST_ARGS ?= --output-on-failure -j$(JOBS)

.PHONY: run deps configure build test test-asan bench package format clean

# Builds and starts the player on a demo library (made once in build/demo-home).
run: configure
	@cmake --build $(BUILD) -j$(JOBS) --target programs
	@bash scripts/make-demo-home.sh $(abspath $(BUILD))/demo-home
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		echo "No display: make run needs a desktop session (DISPLAY or WAYLAND_DISPLAY is not set)."; \
		exit 1; fi
	@ORVO_HOME=$(abspath $(BUILD))/demo-home $(BUILD)/bin/orvo_p

deps:
	@bash scripts/install-deps.sh $(BUILD_DEPS)

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

# Every test: the CTest suite, then a short run of each fuzz target (FUZZ_CI_SECONDS each;
# FUZZ_CI_SECONDS=0 leaves the fuzz run out).
test: build
	@cd $(BUILD) && ctest $(CTEST_ARGS)
	@if [ "$(FUZZ_CI_SECONDS)" != 0 ]; then $(MAKE) fuzz-ci; fi

# Unit tests under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DORVO_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j$(JOBS)
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		ctest $(CTEST_ARGS) -L unit

bench: build
	@cmake --build $(BUILD) -j$(JOBS) --target benchmarks
	@cmake --build $(BUILD) -j$(JOBS) --target programs
	@for b in $(BUILD)/bench/bench_*; do [ -f "$$b" ] && [ -x "$$b" ] || continue; \
		echo "== $$b"; "$$b" || exit 1; done
	@for s in bench/*/*.sh; do echo "== $$s"; bash "$$s" $(BUILD)/bin/orvo_p || exit 1; done

# A Debian package of the three programs (build/orvo-player-kalo_*.deb).
package: configure
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
	@cmake --build $(BUILD) -j$(JOBS) --target programs
	@cd $(BUILD) && cpack -G DEB

format:
	@git ls-files '*.cpp' '*.h' | xargs -r clang-format -i

clean:
	@rm -rf $(BUILD) $(ASAN_BUILD)

# Fuzzing of every reader of outside data (make fuzz, make fuzz-ci).
include fuzz/fuzz.mk
