# make run    installs what is missing, builds, starts the editor
# make test   installs what is missing, builds, runs every test headless
# make bench  installs what is missing, builds optimised, runs the benchmarks
# make package         builds the Debian package fumikko_<version>_<arch>.deb here
# make install PREFIX= installs the program for the desktop (default /usr/local; DESTDIR works)
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: deps build run test bench fuzz program package install format format-check clean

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

# The program alone, without the tests: what the package and `make install` carry.
program: deps
	@cmake --preset package >/dev/null
	@cmake --build --preset package -j $(JOBS)

package: program
	@rm -f build-package/fumikko_*.deb
	@cd build-package && cpack
	@cp build-package/fumikko_*.deb .

install: program
	cmake --install build-package --prefix "$(PREFIX)"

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
	rm -rf build build-bench build-fuzz build-package
