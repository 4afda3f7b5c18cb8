#!/usr/bin/env python3
"""Prints deb-src entries (deb822) for the Debian package sources a machine is set up with.

For every enabled `deb` entry of the machine's Debian release, in sources.list and in
sources.list.d/*.list and *.sources under the apt folder given, it prints an entry of type
deb-src with the same addresses, suites, components and signing key, for the suites that
have no deb-src entry yet. A mirror or a proxy named there thus serves the source packages
too. Entries of other vendors (suites that are not the release's, components that are not
Debian's) are left out: such archives seldom serve sources, and apt fails on one missing.

Usage: deb-src.py [APT_DIR] [--codename NAME] [--ignore FILE]...
  APT_DIR     /etc/apt unless given
  --codename  the release's code name; /etc/os-release's VERSION_CODENAME unless given
  --ignore    a file of sources.list.d to leave out (the one the output is written to)
"""

import argparse
import pathlib
import sys

DEBIAN_COMPONENTS = ("main", "contrib", "non-free", "non-free-firmware")
# Fields that do not carry over to source packages.
DROPPED_FIELDS = {"types", "enabled", "architectures", "languages", "targets"}


class Entry:
    """One source entry: its types, addresses, suites, components and other fields."""

    def __init__(self, types, uris, suites, components, fields, enabled=True):
        self.types = types
        self.uris = uris
        self.suites = suites
        self.components = components
        self.fields = fields  # [(name, raw value lines)], in their order
        self.enabled = enabled


def parse_deb822(text):
    """The entries of a .sources file; a field's continuation lines are kept as written."""
    entries = []
    for stanza in _stanzas(text):
        values = {name.lower(): lines for name, lines in stanza}
        def words(name):
            return " ".join(values.get(name, [])).split()
        entries.append(Entry(
            types=words("types"), uris=words("uris"), suites=words("suites"),
            components=words("components"),
            fields=[(name, lines) for name, lines in stanza
                    if name.lower() not in DROPPED_FIELDS | {"uris", "suites", "components"}],
            enabled=" ".join(values.get("enabled", ["yes"])).strip().lower() != "no"))
    return entries


def _stanzas(text):
    stanza = []
    for line in text.splitlines():
        if line.startswith("#"):
            continue
        if not line.strip():
            if stanza:
                yield stanza
            stanza = []
        elif line[0] in " \t" and stanza:
            stanza[-1][1].append(line)
        elif ":" in line:
            name, value = line.split(":", 1)
            stanza.append((name.strip(), [value.strip()]))
    if stanza:
        yield stanza


def parse_one_line(text):
    """The entries of a sources.list file: `deb [ options ] uri suite component...`."""
    entries = []
    for line in text.splitlines():
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        kind, _, rest = line.partition(" ")
        fields = []
        rest = rest.strip()
        if rest.startswith("["):
            options, _, rest = rest[1:].partition("]")
            for option in options.split():
                name, _, value = option.partition("=")
                deb822_name = "-".join(part.capitalize() for part in name.split("-"))
                if deb822_name.lower() not in DROPPED_FIELDS | {"arch", "lang", "target"}:
                    fields.append((deb822_name, [value]))
        words = rest.split()
        if len(words) < 2:
            continue
        entries.append(Entry(types=[kind], uris=[words[0]], suites=[words[1]],
                             components=words[2:], fields=fields))
    return entries


def configured_entries(apt_dir, ignored=()):
    """Every entry of the machine's sources, in apt's order of files."""
    apt_dir = pathlib.Path(apt_dir)
    entries = []
    main_list = apt_dir / "sources.list"
    if main_list.is_file():
        entries += parse_one_line(main_list.read_text(errors="replace"))
    parts = apt_dir / "sources.list.d"
    files = sorted(parts.iterdir()) if parts.is_dir() else []
    for path in files:
        if path.name in ignored or not path.is_file():
            continue
        if path.suffix == ".list":
            entries += parse_one_line(path.read_text(errors="replace"))
        elif path.suffix == ".sources":
            entries += parse_deb822(path.read_text(errors="replace"))
    return entries


def _release_suite(suite, codename):
    return suite == codename or suite.startswith(codename + "-")


def derive(apt_dir, codename, ignored=()):
    """The deb-src entries (deb822 text, stanzas apart by a blank line) the machine lacks."""
    entries = [e for e in configured_entries(apt_dir, ignored) if e.enabled]
    have_sources = {(uri.rstrip("/"), suite)
                    for e in entries if "deb-src" in e.types
                    for uri in e.uris for suite in e.suites}
    stanzas = []
    for entry in entries:
        if "deb" not in entry.types:
            continue
        components = [c for c in entry.components if c in DEBIAN_COMPONENTS]
        suites = [s for s in entry.suites if _release_suite(s, codename)
                  and all((uri.rstrip("/"), s) not in have_sources for uri in entry.uris)]
        if not components or not suites:
            continue
        lines = ["Types: deb-src", "URIs: " + " ".join(entry.uris),
                 "Suites: " + " ".join(suites), "Components: " + " ".join(components)]
        for name, value in entry.fields:
            lines.append(f"{name}: {value[0]}".rstrip())
            lines += value[1:]
        stanza = "\n".join(lines)
        if stanza not in stanzas:
            stanzas.append(stanza)
    return "\n\n".join(stanzas)


def os_codename(path="/etc/os-release"):
    for line in pathlib.Path(path).read_text().splitlines():
        name, _, value = line.partition("=")
        if name == "VERSION_CODENAME":
            return value.strip().strip('"')
    return ""


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("apt_dir", nargs="?", default="/etc/apt")
    parser.add_argument("--codename")
    parser.add_argument("--ignore", action="append", default=[])
    args = parser.parse_args()
    codename = args.codename or os_codename()
    if not codename:
        print("deb-src.py: the release's code name is unknown (--codename)", file=sys.stderr)
        return 2
    text = derive(args.apt_dir, codename, args.ignore)
    if text:
        print(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
