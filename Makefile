# Two commands for a fresh machine: `make run` and `make test`.
BUILD      ?= build
FUZZ_BUILD ?= build-fuzz
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
# Warnings become errors only when asked for (CI sets KELVARO_WERROR=1).
KELVARO_WERROR ?=
WERROR_FLAG = -DKELVARO_WERROR=$(if $(filter 1 ON on yes true,$(KELVARO_WERROR)),ON,OFF)
# Seconds each fuzz target runs as part of `make test`.
FUZZ_SMOKE_SECONDS ?= 10
FUZZ_TARGETS = $(notdir $(basename $(wildcard fuzz/*.cpp)))
# The sanitizer and fuzz builds at -O1 with line tables only: the checks are
# the same and the reports name file and line, and they build in half the
# time of -O2 with full debug information.
CHECK_FLAGS = "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"

.PHONY: deps configure build run test bench clean fuzz fuzz-smoke test-sanitizers package

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(WERROR_FLAG) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target kelvaro
	$(BUILD)/bin/kelvaro $(ARGS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory fuzz-smoke

# The Debian package (kelvaro_VERSION_ARCH.deb in the package build folder):
# `apt-get install ./build-paket/kelvaro_*.deb` installs it with what it needs.
PAKET_BUILD ?= build-paket
package:
	@scripts/install-deps.sh dpkg-dev desktop-file-utils
	@cmake -S . -B $(PAKET_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr $(WERROR_FLAG) >/dev/null
	@cmake --build $(PAKET_BUILD) -j $(JOBS) --target kelvaro kelvaro-batch handbuchseiten
	desktop-file-validate packaging/kelvaro.desktop
	cd $(PAKET_BUILD) && cpack -G DEB
	@ls $(PAKET_BUILD)/kelvaro_*.deb

bench: build
	$(BUILD)/bin/kelvaro-bench

# libFuzzer targets (clang), one per reader; see fuzz/.
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARO_FUZZ=ON $(CHECK_FLAGS) $(WERROR_FLAG) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)

# Each target for a few seconds on a copy of its seed corpus, so that nothing
# in the checkout is written; any crash or failed check fails the target.
# The copies and the targets' scratch files go to memory where it can be had:
# the configuration writers replace a file on every run, and on disk each
# replacement waits for the disk.
fuzz-smoke: fuzz
	@set -e; work=$$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d); trap 'rm -rf "$$work"' EXIT; \
	for t in $(FUZZ_TARGETS); do \
	    mkdir -p "$$work/$$t/korpus" "$$work/$$t/funde"; \
	    cp -R fuzz/korpus/$$t/. "$$work/$$t/korpus/"; \
	    echo "fuzz_$$t: $(FUZZ_SMOKE_SECONDS) s"; \
	    mkdir -p "$$work/$$t/tmp"; \
	    if ! TMPDIR="$$work/$$t/tmp" $(FUZZ_BUILD)/bin/fuzz_$$t -max_total_time=$(FUZZ_SMOKE_SECONDS) -print_final_stats=1 \
	          -artifact_prefix="$$work/$$t/funde/" "$$work/$$t/korpus" >"$$work/$$t/log" 2>&1; then \
	        tail -n 60 "$$work/$$t/log"; \
	        for f in "$$work/$$t"/funde/*; do echo "Fund ($$f):"; od -An -c "$$f" | head -n 20; done; \
	        exit 1; \
	    fi; \
	    grep -E '^stat::number_of_executed_units' "$$work/$$t/log" || true; \
	done

# The whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitizers: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARO_SANITIZE=ON $(CHECK_FLAGS) $(WERROR_FLAG) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen \
	    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	    ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(ASAN_BUILD) $(PAKET_BUILD)
