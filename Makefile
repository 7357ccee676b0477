# Wraps CMake: `make run` builds the program and the demonstration data and
# starts it there, `make test` builds everything and runs every test, `make
# bench` prints the performance figures.
BUILD_DIR ?= build
PREFIX ?= /usr/local
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Extra configure options, e.g. CMAKE_ARGS=-DDOVUDIR_WERROR=ON; also applied to an existing build dir.
CMAKE_ARGS ?=

# The sanitizer build: Clang where there is one (it also builds the fuzz targets), else GCC.
SANITIZE_DIR ?= build-sanitize
SANITIZE_CXX ?= $(shell command -v clang++-14 || command -v clang++ || command -v g++)
FUZZ_SECONDS ?= 60

# The Debian package: its own release build, linked dynamically as Debian
# links its programs (DEB_CMAKE_ARGS=-DDOVUDIR_STATIC=ON for a static one).
DEB_DIR ?= build-deb
DEB_CMAKE_ARGS ?= -DDOVUDIR_STATIC=OFF

# The Windows build, cross-compiled with mingw-w64; its tests run under wine
# and compare with the Linux build in BUILD_DIR.
WINDOWS_DIR ?= build-windows

.PHONY: all build configure run test test-sanitize fuzz bench install deb windows test-windows clean

all: build

$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_ARGS)

configure: $(BUILD_DIR)/CMakeCache.txt
	$(if $(CMAKE_ARGS),cmake -S . -B $(BUILD_DIR) $(CMAKE_ARGS))

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)
	mkdir -p $(BUILD_DIR)/demo

# Only what it starts: the program and the demonstration data (with the
# data tool that writes it), none of the tests, fuzz or bench programs.
run: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target dovudir demo_data
	cd $(BUILD_DIR)/demo && ../dovudir

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The performance figures against their goals (needs Google Benchmark).
bench: build
	@test -x $(BUILD_DIR)/bench/dovudir_bench || { echo "make bench needs Google Benchmark (libbenchmark-dev)"; exit 1; }
	$(BUILD_DIR)/bench/dovudir_bench

# Every test again under the address and undefined-behaviour sanitizers.
test-sanitize:
	$(MAKE) test BUILD_DIR=$(SANITIZE_DIR) CMAKE_ARGS="-DDOVUDIR_SANITIZE=ON -DCMAKE_CXX_COMPILER=$(SANITIZE_CXX) $(CMAKE_ARGS)"

# Each fuzz target of the sanitizer build for FUZZ_SECONDS, after its kept findings.
fuzz:
	$(MAKE) build BUILD_DIR=$(SANITIZE_DIR) CMAKE_ARGS="-DDOVUDIR_SANITIZE=ON -DCMAKE_CXX_COMPILER=$(SANITIZE_CXX) $(CMAKE_ARGS)"
	tests/fuzz/run_fuzz.sh $(SANITIZE_DIR) $(FUZZ_SECONDS)

install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX) --strip

# Needs dpkg-dev (dpkg-shlibdeps, dpkg-buildflags) besides the build tools;
# leaves the .deb in $(DEB_DIR). Built with the distribution's flags, every
# hardening among them (stack protector, fortify, PIE, bind now), from a
# fresh configure so that they are the ones taken.
deb:
	rm -f $(DEB_DIR)/CMakeCache.txt
	eval "$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)" && \
	  cmake -S . -B $(DEB_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	  -DBUILD_TESTING=OFF -DDOVUDIR_PACKAGE=ON $(DEB_CMAKE_ARGS)
	cmake --build $(DEB_DIR) -j $(JOBS)
	cd $(DEB_DIR) && cpack -G DEB

# dovudir.exe, dovudir-data.exe and dovudir-VERSION-windows.zip in $(WINDOWS_DIR); needs
# mingw-w64, and wine to write the demonstration data with the Windows tool.
windows:
	cmake -S . -B $(WINDOWS_DIR) $(GENERATOR) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
	  -DBUILD_TESTING=OFF -DDOVUDIR_LINUX_BUILD_DIR=$(abspath $(BUILD_DIR)) $(CMAKE_ARGS)
	cmake --build $(WINDOWS_DIR) -j $(JOBS)

# wine's server can miss its first start on a loaded machine; a test that fails
# twice is a real failure.
test-windows: build windows
	cd $(WINDOWS_DIR) && ctest --output-on-failure --repeat until-pass:2

clean:
	rm -rf $(BUILD_DIR)
