# make run    installs what is missing, builds, starts the editor
# make test   installs what is missing, builds, runs every test headless
# make bench  installs what is missing, builds optimised, runs the benchmarks
JOBS ?= $(shell nproc)

.PHONY: deps build run test bench fuzz format format-check clean

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

run: build
	./build/app/fumikko

test: build
	ctest --preset default

bench: deps
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@bash bench/run.sh build-bench

fuzz:
	@bash scripts/install-deps.sh fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

# Fails, naming the places, where a source file is not in the house format (make format mends it).
format-check: deps
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf build build-bench build-fuzz
