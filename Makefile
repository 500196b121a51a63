BUILD ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
JOBS ?= $(shell nproc)
DEMO ?= demo
TCERN = $(BUILD)/tcern

.PHONY: deps configure build test bench demo demo-install gui screenshots clean

deps:
	./scripts/install-deps

configure: deps
	@test -f $(BUILD)/build.ninja || cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Tests build with warnings as errors; the setting stays in $(BUILD) until
# it is configured again.
test: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) -DTCERN_WARNINGS_AS_ERRORS=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Court files on the "capital" fixture beside a plain read of their rows.
# The fixture is built on the first run and kept under $(BUILD)/bench;
# BENCH_ARGS passes options (--repeat N, --only NAME, --reference, --rebuild).
bench: configure
	cmake --build $(BUILD) --target tcern_bench -j $(JOBS)
	$(BUILD)/bench/tcern_bench $(BUILD)/bench/capital $(BENCH_ARGS)

# A fresh demo installation, then the sixth bimester of the consolidated set
# with every available file. Status 1 (files written with logged errors) is
# part of what the demo shows.
demo: build
	rm -rf $(DEMO)
	$(TCERN) demo $(DEMO)
	$(TCERN) export --config $(DEMO)/vesk.ini --entity 0 --bimester 6 --all --out $(DEMO)/saida; \
	  status=$$?; [ $$status -le 1 ] || exit $$status
	@echo "Arquivos gerados em $(DEMO)/saida"

demo-install: build
	@test -f $(DEMO)/vesk.ini || $(TCERN) demo $(DEMO)

# The desktop window on the demo installation.
gui: demo-install
	$(TCERN) --config $(DEMO)/vesk.ini

# Pictures of the main window for the README.
screenshots: demo-install
	QT_QPA_PLATFORM=offscreen $(TCERN) screenshot docs/screenshots --config $(DEMO)/vesk.ini

clean:
	rm -rf $(BUILD)
