# Thin wrapper over the CMake presets.
#   make run    installs what is missing, builds, and starts raridi on ./demo-home
#   make test   installs what is missing, builds, and runs every test suite on
#               SQLite and on a private PostgreSQL server
#   make bench  builds a release tree and runs the benchmarks
.PHONY: all deps build run test bench clean

all: build

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug

run: build
	./build/app/raridi --home ./demo-home

test: build
	@bash scripts/test.sh

bench: deps
	@cmake --preset release -DRARIDI_BUILD_BENCH=ON >/dev/null
	@cmake --build --preset release --target benchmarks
	@bash scripts/bench.sh

clean:
	rm -rf build build-release
