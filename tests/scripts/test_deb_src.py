#!/usr/bin/env python3
"""The deb-src entries derived from a machine's package sources, over a table of apt folders."""

import importlib.util
import pathlib
import tempfile
import unittest

_SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "deb-src.py"
_spec = importlib.util.spec_from_file_location("deb_src", _SCRIPT)
deb_src = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(deb_src)

KEY = "/usr/share/keyrings/debian-archive-keyring.gpg"

DEB822_DEFAULT = f"""Types: deb
# a comment between the fields
URIs: http://archive.example/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: {KEY}

Types: deb
URIs: http://archive.example/debian-security
Suites: bookworm-security
Components: main
Signed-By: {KEY}
"""

# (name, {file under the apt folder: text}, expected output)
CASES = [
    ("deb822 of a fresh machine", {"sources.list.d/debian.sources": DEB822_DEFAULT},
     f"""Types: deb-src
URIs: http://archive.example/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: {KEY}

Types: deb-src
URIs: http://archive.example/debian-security
Suites: bookworm-security
Components: main
Signed-By: {KEY}"""),
    ("one-line entries through a caching proxy, options kept, architecture dropped",
     {"sources.list": f"""# the practice's proxy
deb [arch=amd64 signed-by={KEY}] http://proxy.example:3142/debian bookworm main contrib
deb http://proxy.example:3142/debian-security bookworm-security main # inline comment
"""},
     f"""Types: deb-src
URIs: http://proxy.example:3142/debian
Suites: bookworm
Components: main contrib
Signed-By: {KEY}

Types: deb-src
URIs: http://proxy.example:3142/debian-security
Suites: bookworm-security
Components: main"""),
    ("several suites, one already with sources, a mirror with two addresses",
     {"sources.list.d/mirror.sources": """Types: deb
URIs: http://mirror-a.example/debian/ http://mirror-b.example/debian
Suites: bookworm bookworm-updates bookworm-backports
Components: main non-free-firmware
""", "sources.list": "deb-src http://mirror-a.example/debian bookworm-updates main\n"},
     """Types: deb-src
URIs: http://mirror-a.example/debian/ http://mirror-b.example/debian
Suites: bookworm bookworm-backports
Components: main non-free-firmware"""),
    ("other vendors, other releases, disabled entries and entries with sources give nothing",
     {"sources.list.d/vendor.sources": """Types: deb
URIs: https://vendor.example/node_20.x
Suites: nodistro
Components: main
""", "sources.list.d/docker.list": "deb https://vendor.example/docker bookworm stable\n",
      "sources.list.d/old.sources": """Types: deb
URIs: http://archive.example/debian
Suites: bullseye
Components: main
""", "sources.list.d/off.sources": """Enabled: no
Types: deb
URIs: http://archive.example/debian
Suites: bookworm
Components: main
""", "sources.list.d/both.sources": """Types: deb deb-src
URIs: http://archive.example/debian-security
Suites: bookworm-security
Components: main
""", "sources.list.d/notes.txt": "deb http://archive.example/debian bookworm main\n"},
     ""),
    ("a key written into the entry keeps its lines",
     {"sources.list.d/inline.sources": """Types: deb
URIs: http://archive.example/debian
Suites: bookworm
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBGPL0BUBEADmW5NdOOHwPIJlgPu6JDcKw/NZJPR8lsD3K87ZM18gzyQZJD+w
 -----END PGP PUBLIC KEY BLOCK-----
"""},
     """Types: deb-src
URIs: http://archive.example/debian
Suites: bookworm
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBGPL0BUBEADmW5NdOOHwPIJlgPu6JDcKw/NZJPR8lsD3K87ZM18gzyQZJD+w
 -----END PGP PUBLIC KEY BLOCK-----"""),
    ("our own earlier file is left out, the same entry twice is written once",
     {"sources.list": f"deb [signed-by={KEY}] http://archive.example/debian bookworm main\n",
      "sources.list.d/extra.list": f"deb [signed-by={KEY}] http://archive.example/debian bookworm main\n",
      "sources.list.d/ours.sources": """Types: deb-src
URIs: http://archive.example/debian
Suites: bookworm
Components: main
"""},
     f"""Types: deb-src
URIs: http://archive.example/debian
Suites: bookworm
Components: main
Signed-By: {KEY}"""),
    ("no sources configured at all", {}, ""),
]


class DebSrcTest(unittest.TestCase):
    def test_derivation(self):
        for name, files, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as apt_dir:
                for path, text in files.items():
                    target = pathlib.Path(apt_dir, path)
                    target.parent.mkdir(parents=True, exist_ok=True)
                    target.write_text(text)
                self.assertEqual(deb_src.derive(apt_dir, "bookworm", ignored=("ours.sources",)),
                                 expected)


if __name__ == "__main__":
    unittest.main()
