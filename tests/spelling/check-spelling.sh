#!/usr/bin/env bash
# The console's shown English texts (qsTr in QML; tr, QT_TR_NOOP, QT_TRANSLATE_NOOP and translate
# in C++), spelt as hunspell's en_US spells them; the intercom's own terms are in words.txt here.
# Prints every unknown word with the files that show it.
set -euo pipefail
# The texts are UTF-8 ("µs"): under the POSIX locale of a bare login, hunspell cannot convert its
# words to the terminal's ASCII and fails.
export LC_ALL=C.UTF-8
root=${1:?source folder}
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v hunspell >/dev/null || [ ! -f /usr/share/hunspell/en_US.dic ]; then
  echo "hunspell with its en_US dictionary is missing: run scripts/install-deps.sh" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{ grep -v '^#' "$here/words.txt" || true; } >"$work/words"

text='"(?:[^"\\]|\\.)*"'
{
  grep -rHoP --include='*.qml' "\\bqsTr(anslate)?\\((\"[^\"]*\",\\s*)?$text" "$root/qml" || true
  grep -rHoP --include='*.cpp' --include='*.h' \
    "\\b(tr|QT_TR_NOOP)\\($text|\\b(QT_TRANSLATE_NOOP|translate)\\(\"[^\"]*\",\\s*$text" "$root/src" || true
} | sed -E 's/^([^:]*):[A-Za-z_]+\(("[^"]*",[[:space:]]*)?"/\1\t/; s/"$//' >"$work/texts"

# Escapes, placeholders and markup are not words.
cut -f2- "$work/texts" | sed -E 's/\\u[0-9a-fA-F]{4}/ /g; s/\\[nt]/ /g; s/%L?[0-9]+/ /g; s/<[^>]*>/ /g' |
  hunspell -d en_US -i utf-8 -p "$work/words" -l | sort -u >"$work/unknown"

if [ ! -s "$work/unknown" ]; then
  echo "spelling: $(wc -l <"$work/texts") texts, every word known"
  exit 0
fi
echo "spelling: unknown words (fix the text, or add the intercom's own term to tests/spelling/words.txt):"
while read -r word; do
  files=$(grep -wF -- "$word" "$work/texts" | cut -f1 | sed "s|^$root/||" | sort -u | tr '\n' ' ' || true)
  echo "  $word: $files"
done <"$work/unknown"
exit 1
