# The two commands players and maintainers need: `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all deps build run test test-fast test-asan lint tidy format format-check bench fuzz levels levels-table web test-web bench-web clean

all: build

deps:
	@./scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@./scripts/run.sh $(BUILD)

# The suite twice: once as shipped, once under AddressSanitizer and UBSan, the
# sanitized build then letting the bot play every level once (the soak); then
# the lint (below).
test: test-fast test-asan lint

test-fast: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLIMMORA_SANITIZE=ON $(CMAKE_ARGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)
	@$(ASAN_BUILD)/glimmora-lab soak --chapters 1-8 --runs 1 --seed 1 --jobs $(JOBS) --out $(ASAN_BUILD)/soak

# Optimised, in its own folder; GCC's -O3 sees false overlaps in string
# appends (-Wrestrict), so that one warning is left out of this build only.
BENCH_BUILD ?= build-bench
BENCH_OUT   ?= build/bench

bench: deps
	@cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-Wno-restrict $(CMAKE_ARGS) >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@mkdir -p $(BENCH_OUT)
	@$(BENCH_BUILD)/bench/glimmora-bench --benchmark_filter=-PeakMemory \
		--benchmark_out=$(BENCH_OUT)/bench.json --benchmark_out_format=json
	@$(BENCH_BUILD)/bench/glimmora-bench --benchmark_filter=PeakMemory \
		--benchmark_out=$(BENCH_OUT)/memory.json --benchmark_out_format=json
	@$(BENCH_BUILD)/bench/glimmora-desktop-memory-bench \
		--benchmark_out=$(BENCH_OUT)/memory_desktop.json --benchmark_out_format=json
	@$(BENCH_BUILD)/bench/glimmora-idle-bench \
		--benchmark_out=$(BENCH_OUT)/idle.json --benchmark_out_format=json

# Each fuzz target for FUZZ_TIME seconds, built with clang and libFuzzer in build-fuzz/.
FUZZ_TIME ?= 60

fuzz: deps
	@./scripts/fuzz.sh $(FUZZ_TIME)

# The level files, their budgets set from the bot's plays: levelgen-measure lets
# the bot play every draft not yet on record in tools/levelgen/measurements.txt
# (200 plays each, in JOBS workers), then levelgen writes assets/.
levels: build
	@$(BUILD)/levelgen-measure --jobs $(JOBS)
	@$(BUILD)/levelgen write assets
	@$(BUILD)/glimmora-lab level check assets

# docs/levels.md and docs/levels.png: the bot's report over every level, 20 runs a level on seed 1.
levels-table: build
	@JOBS=$(JOBS) ./scripts/levels-table.sh $(BUILD)

# The game as a browser page in build-web/, and that page played in headless
# Chromium; bench-web measures its download size, load time and frame rate.
WEB_BUILD ?= build-web

web:
	@JOBS=$(JOBS) BUILD=$(BUILD) WEB_BUILD=$(WEB_BUILD) ./scripts/web-build.sh

test-web: web
	@/usr/bin/python3 tests/web/page_test.py $(WEB_BUILD)

bench-web: web
	@/usr/bin/python3 tests/web/page_bench.py $(WEB_BUILD)

# clang-tidy over every translation unit (.clang-tidy says which checks and
# why) and, with FORMAT_CHECK=yes, clang-format's check over our sources.
# Units found clean are remembered outside the checkout, so a second run only
# looks at what changed; a cold run stops starting units after LINT_BUDGET
# seconds and names the ones it left for the next run.
LINT_BUDGET  ?= 240
FORMAT_CHECK ?= yes

lint: tidy
ifeq ($(FORMAT_CHECK),yes)
lint: format-check
endif

tidy: build
	@./scripts/lint.py tidy --build $(BUILD) --jobs $(JOBS) --budget $(LINT_BUDGET)

format-check:
	@./scripts/lint.py format-check

# Rewrites our sources (game, engine, hosts, tests, tools, bench, fuzz) in the house style.
format:
	@./scripts/lint.py format

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WEB_BUILD)
