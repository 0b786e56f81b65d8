"""Reads the icon font's CSS and writes one "name codepoint" line per icon (hexadecimal)."""
import re
import sys

RULE = re.compile(r'\.mdi-([a-z0-9-]+):+before\s*\{\s*content:\s*"\\([0-9A-Fa-f]+)"')


def main(source, target):
    with open(source, encoding="utf-8") as css:
        found = RULE.findall(css.read())
    if not found:
        sys.exit(f"{source}: no icons found")
    with open(target, "w", encoding="ascii") as out:
        for name, code in sorted(found):
            out.write(f"{name} {code.upper()}\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
