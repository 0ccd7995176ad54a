#!/usr/bin/python3
"""The stand-in's data folder, made from a fixed seed.

    catalogue.py DIR      writes a fresh data folder into DIR (empty or new)

The folder holds what the vendor's service serves:

    cover_list.dat                      every section, current and new covers
    covers/<section>/<file>             the pictures ("/" and "%" in a name as %2F, %25)
    accounts.txt                        "name TAB password" lines of known accounts
    content/novarel/UpdateList/nv41engine.txt and content/novarel/<APP>/<PKG>
    faults/picture.jpg, faults/small.jpg  bodies of the fault answers

The same seed and the same sources always give the same bytes, so a folder can
be kept and reused: `ensure` names it after a fingerprint of its inputs.
"""
import hashlib
import os
import random
import re
import shutil
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import elf_filler  # noqa: E402
import jpeg  # noqa: E402

SEED = 15
HERE = Path(__file__).resolve().parent
REPO = HERE.parent.parent
STAMP = ".complete"

# Section prefixes, entries and the picture files of one title (back before front).
KINDS = {
    "CD-": (("DREAMCAST", "MOVIE", "PC", "PSX", "PSX2", "VCD", "XBOX"), ("-cd.jpg",)),
    "DVD-": (("AUDIO", "MOVIE", "PC", "PSX2", "XBOX"), ("_full.jpg",)),
    "JEWEL-": (("AUDIO", "DREAMCAST", "PC", "PSX", "VCD", "XBOX"), ("-back.jpg", "-front.jpg")),
}
# Picture sizes in pixels: a full DVD wrap, a disc label, a jewel-case back and front.
PICTURE_SIZES = {"_full.jpg": (1424, 968), "-cd.jpg": (936, 936), "-back.jpg": (1096, 944), "-front.jpg": (944, 944)}

LARGEST_SECTION = "DVD-MOVIE"
LARGEST_COUNT = 20350  # more than the 20,000 rows a reader keeps
NEW_PER_SECTION = 8
NEW_IN_LARGEST = 40

ACCOUNTS = (("alice", "wonderland"), ("Jörg", "straße 7"))

# Titles that trip naive handling: non-ASCII, "&", "/", "#", "%", "+", "?",
# apostrophes, digits first, and very long ones. Every one has pictures in the
# largest section.
AWKWARD_TITLES = (
    "Le Fabuleux Destin d'Amélie",
    "Smörgåsbord Nights",
    "Łódź Express",
    "Straße der Sehnsucht",
    "Niño Perdido (Spanish)",
    "Crème Brûlée – Director's Cut",
    "Солярис",
    "七人の侍",
    "Tom & Jerry's Great Chase",
    "Rhythm & Blues & Soul",
    "AC/DC - Live at Donington",
    "Face/Off",
    "Apartment #9",
    "#1 Hits of the Century",
    "100% Pure Pop",
    "Romeo + Juliet",
    "What If?",
    "Don't Look Back Tomorrow",
    "Rock 'n' Roll Highway",
    "It’s Raining Again",
    "2001 Nights",
    "7 Seas Voyage",
    "The Extraordinarily Long and Winding Chronicle of the Forgotten Lighthouse Keeper Who Counted Every "
    "Wave Along the Northern Coast, Volume One: The Early Years (Special Extended Collector's Edition)",
    "A Very Long Title " + "That Keeps Going " * 12 + "Until the End",
)

ADJECTIVES = (
    "Silent Broken Last Hidden Midnight Crimson Frozen Golden Lost Electric Savage Quiet Distant Burning "
    "Hollow Iron Velvet Wild Endless Forgotten Northern Paper Glass Copper Scarlet Lonely Rapid Secret "
    "Twisted Bitter Blue Dark Final First Little Long Red White Black Green Grey Proud Sudden Steel "
    "Shallow Deep High Stone Winter Summer Autumn Spring Western Eastern Southern Wicked Gentle Hungry"
).split()
NOUNS = (
    "Train River Harbor Empire Witness Garden Horizon Signal Kingdom Mirror Shadow Voyage Island Machine "
    "Highway Orchard Frontier Lantern Canyon Circus Engine Falcon Harvest Letter Legacy Meadow Monsoon "
    "Outpost Pilgrim Promise Rebellion Reunion Saint Season Stranger Tide Tower Valley Verdict Waltz Wolf "
    "Ghost Heart Storm Road City Night Dream Bridge Castle Desert Forest Hunter Jungle Knight Planet "
    "Rider Sailor Soldier Station Sunset Thunder Village Warrior Window Echo Comet Fortress"
).split()
NAMES = "Harlan Mabel Ezra Juno Otis Greta Milo Nadia Rufus Selma Toby Vera Wendell Ida Casper Lena".split()
PLACES = "Avalon Brisbane Cairo Dover Eldorado Fresno Galway Havana Istanbul Juneau Kyoto Lisbon Memphis".split()
GAME_WORDS = "Racer Tactics Arena Legends Chronicles Quest Rally Strike Odyssey Saga Frenzy Dynasty".split()
LANGUAGES = "French German Spanish Italian Dutch Portuguese Swedish Polish".split()


def section_keys():
    return [prefix + entry for prefix, (entries, _) in KINDS.items() for entry in entries]


def suffixes_of(key):
    return next(files for prefix, (_, files) in KINDS.items() if key.startswith(prefix))


def disk_name(file_title):
    """The stored name of a cover file: "%" and "/" cannot stand in a file name as they are."""
    return file_title.replace("%", "%25").replace("/", "%2F")


def _title(rng, key):
    adjective, noun = rng.choice(ADJECTIVES), rng.choice(NOUNS)
    if key.endswith("AUDIO"):
        shapes = ("{a} {n}s - {b} {m}", "The {n}s - {a} {m}", "{name} - {a} {n} Sessions", "{a} {n} Anthology")
    elif key.endswith(("MOVIE", "VCD")):
        shapes = ("{a} {n}", "The {a} {n}", "{n} of the {m}", "{a} {n} {k}", "{name}'s {n}",
                  "{n} & {m}", "{k} {a} {n}s", "{a} {n} ({year})", "{a} {n}: {m} of {place}")
    else:
        shapes = ("{a} {n} {g}", "Super {n} {k}", "{n} {g}: {a} {m}", "{a} {g} {k}", "{place} {n} {g}")
    text = rng.choice(shapes).format(
        a=adjective, b=rng.choice(ADJECTIVES), n=noun, m=rng.choice(NOUNS), name=rng.choice(NAMES),
        place=rng.choice(PLACES), g=rng.choice(GAME_WORDS), k=rng.randint(2, 12), year=rng.randint(1950, 2004))
    if rng.random() < 0.08:
        text += " (%s)" % rng.choice(LANGUAGES)
    return text


def _titles(rng, key, count, taken):
    titles = []
    while len(titles) < count:
        title = _title(rng, key)
        if title not in taken:
            taken.add(title)
            titles.append(title)
    return titles


def _size_text(rng, nbytes=None):
    """The size column: real kilobytes for a stored picture, a plausible one otherwise."""
    if nbytes is not None:
        return "%dk" % max(1, round(nbytes / 1024))
    roll = rng.random()
    if roll < 0.02:
        return "%.1f%s" % (rng.uniform(1.0, 2.5), rng.choice("Mm"))
    return "%d%s" % (rng.randint(24, 420), "K" if roll < 0.05 else "k")


def _picture(rng, suffix):
    width, height = PICTURE_SIZES[suffix]
    # Mostly plain scans of tens of kilobytes, some detailed ones of hundreds.
    detail = rng.choice((0, 0, 0, 0, 0, 0, 1, 1, 3))
    return jpeg.encode(width, height, rng, detail)


def _single_byte(title):
    """The list is Windows-1252 text, as the service writes it: a title that
    code page cannot hold keeps its pictures (for requests by name) but is not
    listed."""
    try:
        title.encode("cp1252")
        return True
    except UnicodeEncodeError:
        return False


def _write_section(out, root, rng, key, current, new, covered):
    folder = root / "covers" / key.lower()
    folder.mkdir(parents=True, exist_ok=True)
    sizes = {}

    def lines(titles):
        for title in titles:
            file_title = title.replace(" ", "_")
            for suffix in suffixes_of(key):
                if title in covered:
                    if (title, suffix) not in sizes:
                        picture = _picture(rng, suffix)
                        (folder / disk_name(file_title + suffix)).write_bytes(picture)
                        sizes[title, suffix] = _size_text(rng, len(picture))
                    size = sizes[title, suffix]
                else:
                    size = _size_text(rng)
                if _single_byte(title):
                    out.append("%s\t./%s%s\n" % (size, file_title, suffix))

    out.append("[%s]\n" % key)
    lines(sorted(current, key=str.casefold))
    out.append("[/%s]\n" % key)
    out.append("[NEW%s]\n" % key)
    lines(new)
    out.append("[/NEW%s]\n" % key)


def _write_cover_list(root, rng):
    out = []
    for key in section_keys():
        taken = set(AWKWARD_TITLES)
        largest = key == LARGEST_SECTION
        count = LARGEST_COUNT if largest else rng.randint(300, 4000)
        titles = _titles(rng, key, count - (len(AWKWARD_TITLES) if largest else 4), taken)
        awkward = list(AWKWARD_TITLES) if largest else rng.sample(AWKWARD_TITLES, 4)
        new = titles[-(NEW_IN_LARGEST if largest else NEW_PER_SECTION):]
        # New covers have their pictures, as do the awkward titles and a scattering of the rest.
        covered = set(new) | set(awkward) | set(titles[:: 500 if largest else 400])
        _write_section(out, root, rng, key, titles + awkward, new, covered)
    (root / "cover_list.dat").write_bytes("".join(out).encode("cp1252"))


def _version_line(path):
    match = re.search(r"^\s*Version\s*=\s*(\S+)", path.read_text(encoding="utf-8", errors="replace"), re.M | re.I)
    if not match:
        raise SystemExit("catalogue: no Version= line in %s" % path)
    return match.group(1)


def _cmake_version(pattern):
    match = re.search(pattern, (REPO / "CMakeLists.txt").read_text(encoding="utf-8"), re.M)
    if not match:
        raise SystemExit("catalogue: no version in CMakeLists.txt for %s" % pattern)
    return match.group(1)


def components():
    """What an installation holds, at the versions it records: (APP, TITLE, OBJECT, VER, PKG, source)."""
    data = REPO / "data"
    return (
        ("Tarvex", "Tarvex", "Main", _cmake_version(r"^project\(Tarvex VERSION ([0-9.]+)"), "tarvex", None),
        ("Tarvex", "Language", "Child", _version_line(data / "language.dat"), "language.dat", data / "language.dat"),
        ("SHARED", "Templates", "Child", _version_line(data / "Templates.dat"), "Templates.dat", data / "Templates.dat"),
        ("SHARED", "Filtercovers", "Child", _version_line(data / "Filtercovers.dat"), "Filtercovers.dat",
         data / "Filtercovers.dat"),
        ("SHARED", "Novarel", "Child", _cmake_version(r"^set\(NOVAREL_VERSION ([0-9.]+)\)"), "novarel", None),
    )


def _write_updates(root, rng):
    """The update list, one record per installed component at its installed version, and the packages.

    Nothing is offered as newer, so a user's installation is never replaced by
    these stand-in packages; a test that wants an offer serves its own list.
    """
    records = []
    # The programs' packages are filler shaped as programs of this machine (which
    # crash when started): one several megabytes long, one a whole number of
    # 256-byte blocks.
    filler_sizes = {"tarvex": 3 * 1024 * 1024 + 100, "novarel": 512 * 1024}
    for app, title, kind, version, package, source in components():
        body = source.read_bytes() if source else elf_filler.program(filler_sizes[package], rng.randbytes(4096))
        folder = root / "content" / "novarel" / app
        folder.mkdir(parents=True, exist_ok=True)
        (folder / package).write_bytes(body)
        kb = -(-len(body) // 1024)
        records.append("[APP]%s[/APP][TITLE]%s[/TITLE][OBJECT]%s[/OBJECT][VER]%s[/VER][PKG]%s[/PKG][KB]%d[/KB]"
                       % (app, title, kind, version, package, kb))
    folder = root / "content" / "novarel" / "UpdateList"
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "nv41engine.txt").write_bytes("\r\n".join(records).encode("ascii") + b"\r\n")


def generate(root):
    """Writes the whole data folder into `root` (which must be empty or missing)."""
    root = Path(root)
    root.mkdir(parents=True, exist_ok=True)
    if any(root.iterdir()):
        raise SystemExit("catalogue: %s is not empty" % root)
    rng = random.Random(SEED)
    _write_cover_list(root, rng)
    _write_updates(root, rng)
    (root / "accounts.txt").write_text("".join("%s\t%s\n" % a for a in ACCOUNTS), encoding="utf-8")
    faults = root / "faults"
    faults.mkdir()
    (faults / "picture.jpg").write_bytes(jpeg.encode(944, 944, rng, 1))
    # The largest picture that a client still takes for a text answer (under 8,196 bytes).
    (faults / "small.jpg").write_bytes(jpeg.encode(96, 96, rng, 1, size=8195))
    (root / STAMP).write_text(fingerprint() + "\n", encoding="ascii")


def fingerprint():
    """Changes whenever anything that shapes the data folder changes."""
    digest = hashlib.sha256(str(SEED).encode())
    digest.update(repr(elf_filler.host_ident()).encode())
    for path in (HERE / "catalogue.py", HERE / "jpeg.py", HERE / "elf_filler.py", REPO / "CMakeLists.txt"):
        digest.update(path.read_bytes())
    for row in components():
        digest.update(repr(row[:5]).encode("utf-8"))
        if row[5]:
            digest.update(row[5].read_bytes())
    return digest.hexdigest()[:16]


def ensure(cache_root):
    """The data folder for the current inputs under `cache_root`, made once and then reused.

    Several processes may ask at the same time: each writes into a private
    folder and renames it into place; the first rename wins.
    """
    cache_root = Path(cache_root)
    target = cache_root / ("catalogue-" + fingerprint())
    if (target / STAMP).is_file():
        return target
    cache_root.mkdir(parents=True, exist_ok=True)
    scratch = Path(tempfile.mkdtemp(prefix=".making-", dir=cache_root))
    try:
        generate(scratch / "data")
        try:
            os.rename(scratch / "data", target)
        except OSError:
            if not (target / STAMP).is_file():
                raise
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return target


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[2].strip())
    generate(sys.argv[1])
