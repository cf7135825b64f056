# Fuzzing, included by the top-level Makefile.
#   make fuzz       builds the libFuzzer targets with clang under AddressSanitizer and
#                   UndefinedBehaviorSanitizer in $(FUZZ_BUILD), runs each for FUZZ_SECONDS
#                   (default 60), then the kill test with FUZZ_KILL_CYCLES (1,000) kills per saver;
#   make fuzz-ci    runs each target for FUZZ_CI_SECONDS (10 s; part of `make test`), where an
#                   input counts as hanging after 5 s instead of 1 s, so that a busy machine
#                   does not fail the test run;
#   make fuzz-kill  the kill test alone.
# A crash, a leak or one input taking over a second fails the run (fuzz/run_fuzzers.sh).
FUZZ_BUILD       ?= build-fuzz
FUZZ_SECONDS     ?= 60
FUZZ_KILL_CYCLES ?= 1000
FUZZ_CI_SECONDS  ?= 10
FUZZ_CMAKE_ARGS  ?=

.PHONY: fuzz fuzz-ci fuzz-build fuzz-kill

define run_kill_test
	@cmake --build $(BUILD) -j$(JOBS) --target reliability_test reliability_save_loop
	@cd $(BUILD) && ORVO_KILL_CYCLES=$(FUZZ_KILL_CYCLES) ctest -R KillWhileSaving \
		--output-on-failure --timeout 3600
endef

fuzz-build: deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
		-DCMAKE_CXX_COMPILER=clang++ -DORVO_FUZZ=ON -DORVO_SANITIZE=ON \
		-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
		$(FUZZ_CMAKE_ARGS) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzz_targets

fuzz: fuzz-build configure
	@bash fuzz/run_fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)
	$(run_kill_test)

fuzz-ci: fuzz-build
	@FUZZ_TIMEOUT=5 bash fuzz/run_fuzzers.sh $(FUZZ_BUILD) $(FUZZ_CI_SECONDS)

fuzz-kill: configure
	$(run_kill_test)
