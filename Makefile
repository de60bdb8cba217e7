# The two commands of the README, and the steps they are made of.
RELEASE_DIR := build/release
ASAN_DIR    := build/asan
JOBS        ?= $(shell nproc)

.PHONY: run test setup build build-asan test-release test-asan clean

run: build
	./$(RELEASE_DIR)/quorvin

test: test-release test-asan

setup:
	@bash scripts/setup.sh

$(RELEASE_DIR)/build.ninja: | setup
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(ASAN_DIR)/build.ninja: | setup
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVIN_SANITIZE=ON -DQUORVIN_BENCHMARKS=OFF

build: setup $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) -j $(JOBS)

# The generators run during the build are sanitized too; their leaks at exit do not matter.
build-asan: setup $(ASAN_DIR)/build.ninja
	ASAN_OPTIONS=detect_leaks=0 cmake --build $(ASAN_DIR) -j $(JOBS)

# A test without a time limit of its own gets this one: nothing can hold a run forever.
# Every test runs once and must pass the first time: the whole-program tests
# wait for what they look at instead of counting on the machine's speed.
CTEST := ctest --output-on-failure --timeout 1500 -j $(JOBS)

test-release: build
	cd $(RELEASE_DIR) && $(CTEST)

test-asan: build-asan
	cd $(ASAN_DIR) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 $(CTEST)

clean:
	rm -rf build
