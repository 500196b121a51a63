BUILD ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
JOBS ?= $(shell nproc)
DEMO ?= demo
TCERN = $(BUILD)/tcern

.PHONY: deps configure build test demo demo-install gui screenshots clean

deps:
	./scripts/install-deps

configure: deps
	@test -f $(BUILD)/build.ninja || cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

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
