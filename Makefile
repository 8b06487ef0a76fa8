# The two commands: `make demo` (the main job) and `make test` (every test, in the
# normal and the sanitizer build). Both install missing packages first.
#
#   make demo | make test | make build-270 | make pictures | make clean
#   make fuzz | make fuzz-run MINUTES=N | make monkey SEED=N COUNT=N [APP=gallery|designer]
#   JOBS=N (parallel jobs; all cores up to 8), CMAKE_FLAGS=... (extra configure options)
JOBS ?= $(shell n=$$(nproc 2>/dev/null || echo 2); [ $$n -gt 8 ] && n=8; echo $$n)
CMAKE_FLAGS ?=
CTEST = ctest --output-on-failure -j$(JOBS) --timeout 600
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:check_initialization_order=1 \
                UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

.PHONY: all deps build build-asan build-270 test test-normal test-asan demo pictures clean fuzz fuzz-run monkey

all: build

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build build -j$(JOBS)

# Benchmarks measure nothing useful under the sanitizers, so this build skips them.
build-asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVELTA_SANITIZE=ON -DVELTA_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	$(SANITIZER_ENV) cmake --build build-asan -j$(JOBS)

# The other release: configure and build only, then check the suffix took.
build-270: deps
	cmake -S . -B build-270 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTA_LIBSUFFIX=270 \
	  -DVELTA_BUILD_TESTS=OFF -DVELTA_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build-270 -j$(JOBS)
	@test -e build-270/vcl/libvcl270.so || { echo "build-270: no libvcl270.so" >&2; exit 1; }

test-normal: build
	cd build && $(CTEST)

test-asan: build-asan
	cd build-asan && $(SANITIZER_ENV) $(CTEST)

# The PostgreSQL cases run under scripts/with-postgres.sh, which makes a throw-away
# server; where none can be started they are skipped, and the last line says so.
test: test-normal test-asan
	@if why=$$(bash scripts/with-postgres.sh --check 2>&1); then \
	  echo "make test: the PostgreSQL tests ran against a throw-away server (scripts/with-postgres.sh)"; \
	else \
	  echo "make test: the PostgreSQL tests were SKIPPED: no server can be started here ($${why#with-postgres: })"; \
	fi

# The picture pass first: the README's pictures of the example forms of
# examples/forms/ and of the gallery's pages, rendered headless into docs/.
# Then the gallery: its window under a display; without one (no DISPLAY or
# WAYLAND_DISPLAY) it writes a picture of each page into gallery-shots/ and
# prints their paths.
demo: pictures
	./build/apps/gallery/velta-gallery

pictures: build
	bash scripts/pictures.sh build docs

# The fuzz targets: clang, the sanitizers, coverage in every library.
MINUTES ?= 1
fuzz: deps
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DVELTA_FUZZ=ON -DVELTA_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build-fuzz -j$(JOBS) --target fuzz

# Every target for MINUTES minutes, four workers each; prints what each found.
fuzz-run: fuzz
	bash scripts/fuzz-run.sh build-fuzz $(MINUTES)

# Random use of a program under the sanitizers; SEED reproduces a run.
SEED ?= 1
COUNT ?= 100000
APP ?= gallery
monkey: build-asan
	$(SANITIZER_ENV) VELTA_BACKEND=headless ./build-asan/tests/monkey/velta-monkey \
	  --seed $(SEED) --count $(COUNT) --app $(APP)

clean:
	rm -rf build build-asan build-270 build-fuzz
