# The two commands: `make demo` (the main job) and `make test` (every test, in the
# normal and the sanitizer build). Both install missing packages first.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
CTEST = ctest --output-on-failure -j$(JOBS) --timeout 600

.PHONY: all deps build build-asan build-270 test test-normal test-asan demo clean

all: build

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build build -j$(JOBS)

build-asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVELTA_SANITIZE=ON -DVELTA_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build-asan -j$(JOBS)

# The other release: configure and build only.
build-270: deps
	cmake -S . -B build-270 -DVELTA_LIBSUFFIX=270 -DVELTA_BUILD_TESTS=OFF -DVELTA_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build-270 -j$(JOBS)

test-normal: build
	cd build && $(CTEST)

test-asan: build-asan
	cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 $(CTEST)

test: test-normal test-asan

demo: build
	./build/apps/velta/velta dump examples/forms/sample.vfm

clean:
	rm -rf build build-asan build-270
