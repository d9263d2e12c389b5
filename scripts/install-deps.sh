#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need.
# Shared by run.sh, test.sh and CI: add a new dependency here and nowhere else.
set -euo pipefail

PACKAGES=(
    # toolchain
    g++ cmake ninja-build ccache pkg-config
    # CI's format check, against .clang-format; clang-query for scripts/list-mutable-globals
    clang-format clang-tools
    # libraries
    qt6-base-dev qt6-svg-dev qt6-multimedia-dev
    zlib1g-dev libjpeg-dev libhunspell-dev libcurl4-openssl-dev libxkbcommon-dev libicu-dev
    libxkbcommon-x11-dev libxcb-xkb-dev xkb-data
    # fonts the layout measures with
    fonts-liberation2 fonts-dejavu-core fonts-crosextra-carlito fonts-crosextra-caladea fonts-wine
    # a font for Chinese text, drawn for faces and characters the other fonts lack
    fonts-wqy-microhei
    # tests and benchmarks; the end-to-end test drives the program on a private X server and
    # reads and fills its clipboard with xclip
    libgtest-dev libbenchmark-dev hunspell-en-us xvfb xdotool xclip
    # the system hyphenation patterns and thesaurus the proofing tools fall back on
    hyphen-en-us mythes-en-us
    # the PNG writer's output is checked by pngcheck; the picture fixtures are made with Pillow
    pngcheck python3-pil
    # our WMFs are read by wmf2svg; the metafile fixtures' references are drawn by it and
    # rsvg-convert; wmf2svg draws no text without the fonts its font map names
    libwmf-bin librsvg2-bin fonts-urw-base35
    # written DOCX and ePub packages are checked by an independent XML parser and ZIP tester
    libxml2-utils unzip
    # printed PDF files are checked by their page count, sizes and text
    poppler-utils
    # an installed copy's desktop entries are checked by desktop-file-validate, and its MIME
    # package and entries are registered with the desktop's databases
    desktop-file-utils shared-mime-info
    # documents sent by e-mail go to the desktop's mail program through xdg-email
    xdg-utils
    # build only: the toolbar image strip takes its pictures from the Breeze icon theme (its
    # licence is resources/toolbarimages/BREEZE-COPYRIGHT); the About box's from Adwaita
    breeze-icon-theme adwaita-icon-theme
)

missing=()
for pkg in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$pkg")
    fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
