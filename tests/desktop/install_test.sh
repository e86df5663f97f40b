#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop
# finds there: the launcher and the software-centre description pass their
# validators, .tr4 files are named application/x-tr4 by name and, without
# the extension, by their first word, tr4scope is offered for them, the
# icons both name are installed, and so are the manual page and the
# thumbnailer entry, whose command writes a thumbnail of the level, and the
# video encoder module, which the installed program loads to write a video.
# Usage: install_test.sh CMAKE BUILD_DIR LEVEL_FILE PNG_FACTS
# (PNG_FACTS: the program that prints a PNG's size and what it shows)
set -euo pipefail
cmake=$1
build=$2
level=$3
png_facts=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
share=$prefix/share
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

env -u DESTDIR "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; echo "FAIL: cmake --install" >&2; exit 1; }

app_id=io.github.tr4scope.tr4scope
desktop_file=$share/applications/$app_id.desktop
metainfo=$share/metainfo/$app_id.metainfo.xml

[[ -x $prefix/bin/tr4scope ]] || fail "the program is not installed in bin"

# The launcher and the description.
if [[ -f $desktop_file ]]; then
  desktop-file-validate "$desktop_file" || fail "desktop-file-validate refuses $desktop_file"
  grep -qx 'Exec=tr4scope --level %f' "$desktop_file" || fail "the launcher does not open the file in the level view"
  grep -qx 'MimeType=application/x-tr4;' "$desktop_file" || fail "the launcher does not claim application/x-tr4"
else
  fail "no launcher at $desktop_file"
fi
if [[ -f $metainfo ]]; then
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refuses $metainfo"
else
  fail "no description at $metainfo"
fi

# Icons: the one the launcher names, and the file type's, each as SVG and
# as a 256-pixel PNG.
png_size() {  # width x height from the PNG header
  od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 "x" $5*16777216 + $6*65536 + $7*256 + $8 }'
}
app_icon=$(sed -n 's/^Icon=//p' "$desktop_file" 2>/dev/null || true)
[[ $app_icon == "$app_id" ]] || fail "the launcher names the icon '$app_icon', not $app_id"
for icon in "apps/$app_icon" "mimetypes/application-x-tr4"; do
  svg=$share/icons/hicolor/scalable/$icon.svg
  png=$share/icons/hicolor/256x256/$icon.png
  grep -q '<svg' "$svg" 2>/dev/null || fail "no SVG icon at $svg"
  if [[ -f $png ]]; then
    [[ $(png_size "$png") == 256x256 ]] || fail "$png is $(png_size "$png"), not 256x256"
  else
    fail "no PNG icon at $png"
  fi
done

# The file type, as a desktop without a desktop environment of its own
# sees it: by the extension, and by the magic word when the name has none.
# Nothing but the prefix and the system's own types is searched.
update-mime-database "$share/mime"
mkdir -p "$work/home"
cp "$level" "$work/level.tr4"
cp "$level" "$work/level-without-extension"
printf 'not a level\n' >"$work/notes-without-extension"
query() {
  env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
    XDG_DATA_HOME="$work/home" XDG_DATA_DIRS="$share:/usr/share" xdg-mime query "$@"
}
for file in level.tr4 level-without-extension; do
  type=$(query filetype "$work/$file")
  [[ $type == application/x-tr4 ]] || fail "$file is named '$type', not application/x-tr4"
done
type=$(query filetype "$work/notes-without-extension")
[[ $type != application/x-tr4 ]] || fail "a text file without extension is named application/x-tr4"
# A route file is a type of its own, by its extension and by its format.
printf '{"format": "tr4scope-route", "version": 1, "waypoints": []}\n' >"$work/walk.tr4route"
cp "$work/walk.tr4route" "$work/walk-without-extension"
for file in walk.tr4route walk-without-extension; do
  type=$(query filetype "$work/$file")
  [[ $type == application/x-tr4scope-route ]] || fail "$file is named '$type', not application/x-tr4scope-route"
done
default=$(query default application/x-tr4)
[[ $default == "$app_id.desktop" ]] || fail "the program offered for .tr4 files is '$default', not $app_id.desktop"

# The manual page, made from --help.
man_page=$share/man/man1/tr4scope.1
if [[ -f $man_page ]]; then
  grep -q '^\.TH TR4SCOPE "1"' "$man_page" || fail "$man_page has no manual page header"
  grep -qF 'tr4scope \- viewer for .tr4 level files' "$man_page" || fail "$man_page has no NAME line"
  grep -qF '\fB\-\-info\fR' "$man_page" || fail "$man_page does not describe --info"
else
  fail "no manual page at $man_page"
fi

# The thumbnailer entry.
thumbnailer=$share/thumbnailers/tr4scope.thumbnailer
if [[ -f $thumbnailer ]]; then
  grep -qx 'Exec=tr4scope --thumbnail -s %s %i %o' "$thumbnailer" || fail "$thumbnailer has another Exec line"
  grep -qx 'MimeType=application/x-tr4;' "$thumbnailer" || fail "$thumbnailer is not for application/x-tr4"

  # Its command as a file manager runs it: %s the size, %i the level,
  # %o the picture, the installed program found on the PATH.
  read -ra command <<<"$(sed -n 's/^Exec=//p' "$thumbnailer")"
  for i in "${!command[@]}"; do
    case ${command[i]} in
      %s) command[i]=128 ;;
      %i) command[i]=$work/level.tr4 ;;
      %o) command[i]=$work/thumbnail.png ;;
    esac
  done
  if PATH="$prefix/bin:$PATH" "${command[@]}" 2>"$work/thumbnail.log"; then
    facts=$("$png_facts" "$work/thumbnail.png") || fail "the thumbnailer wrote no readable PNG"
    read -r size transparent drawn colours <<<"$facts"
    [[ $size == 128x128 ]] || fail "the thumbnail is $size, not the 128x128 asked for"
    transparent=${transparent#transparent=} drawn=${drawn#drawn=} colours=${colours#colours=}
    ((drawn > 0 && (transparent > 0 || colours > 1))) || fail "the thumbnail is blank ($facts)"
  else
    cat "$work/thumbnail.log" >&2
    fail "the thumbnailer's command failed: ${command[*]}"
  fi
else
  fail "no thumbnailer entry at $thumbnailer"
fi

# Videos: the installed program loads the installed encoder module (not
# the build tree's) when it writes one, and only then.
module=$(find "$prefix" -name 'tr4scope-video-encoder.so' -print -quit)
if [[ -n $module ]]; then
  LD_DEBUG=files "$prefix/bin/tr4scope" --view "$work/level.tr4" --moveable 0 --animation 0 --size 64x48 \
    --out "$work/animation.mp4" >"$work/video.log" 2>&1 || fail "the installed program writes no video"
  loaded=$(sed -n 's/.*file=\([^ ]*tr4scope-video-encoder\.so\) .*/\1/p' "$work/video.log" | head -n 1)
  [[ -n $loaded && $(realpath "$loaded") == $(realpath "$module") ]] ||
    fail "the installed program loaded '${loaded:-no encoder}', not the installed $module"
  [[ -s $work/animation.mp4 ]] || fail "the installed program's video is empty"
  LD_DEBUG=files "$prefix/bin/tr4scope" --info "$work/level.tr4" >"$work/info.log" 2>&1 || fail "--info failed"
  ! grep -q 'video-encoder\|libavcodec' "$work/info.log" || fail "--info loads the video encoder"
else
  fail "no video encoder module installed under $prefix"
fi

if ((failures > 0)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "installed tree is complete and valid"
