#!/usr/bin/env bash
# Installs the browser tests' one npm package (puppeteer-core: it drives the installed Chromium and
# downloads no browser of its own) into tools/web/node_modules, once.
set -euo pipefail
cd "$(dirname "$0")"
if [ ! -f node_modules/.package-lock.json ] || [ package.json -nt node_modules/.package-lock.json ]; then
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
fi
