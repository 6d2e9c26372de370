#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets into fuzz/corpus/ (run once; the
files are kept in the repository)."""
import pathlib

here = pathlib.Path(__file__).resolve().parent / "corpus"


def lines(*rows, end="\r\n"):
    return end.join(rows).encode("cp1252") + end.encode()


def settings(end="\r\n", gaps=False):
    rows = ["[global]", "language=FRENCH", "advanced = true", "[default]",
            "volumeorgan=80", "volumepedal=120", "volumemanual1=100.5",
            "volumemanual2= 99 ", "volumemanual3=2500", "nbkeypedal=30",
            "nbkeymanuals=61", "[midi]", "pedal=1", "Manual1=2", "Manual2=x",
            "Manual3=99999999999999999999", "[pipes_lists]"]
    rows += [f"list{i}=liste{i}.pipes" for i in range(1, 8) if not (gaps and i % 2)]
    rows += ["default=3", "[pipes_path]"]
    rows += [f"pipes_path{i}=C:\\sons\\jeu{i}\\" for i in range(1, 6)]
    rows += ["default=2", "[Dest_path]"]
    rows += [f"dest{i}=/tmp/sortie{i}" for i in range(1, 6) if not (gaps and i == 2)]
    rows += ["default=4", "[Dest_text]"]
    rows += [f"text{i}=Dossier {i}" for i in range(1, 6)]
    if gaps:
        rows = [r for r in rows if not r.startswith("volumepedal")] + ["[default]", "volumeorgan="]
    return lines(*rows, end=end)


def stop_list(manual=range(1, 71), pedal=range(1, 21), end="\r\n"):
    rows = ["[organ_name]", "name=Orgue de Sainte-Cécile", "[trim]", "char=4", "[manual]"]
    rows += [f"stop{n:03d}=G{n:02d} Bourdon {n}" for n in manual]
    rows += ["[pedal]"] + [f"stop{n:03d}=P{n:02d} Soubasse {n}" for n in pedal]
    return lines(*rows, end=end)


long_value = "x" * 100_000
seeds = {
    "settings": {
        "full.ini": settings(),
        "gaps.ini": settings(gaps=True),
        "cr_only.ini": settings(end="\r"),
        "lf_only.ini": settings(end="\n"),
        "utf8_bom.ini": b"\xef\xbb\xbf" + "[global]\nlanguage=français\n".encode(),
        "utf16_bom.ini": "\ufeff[global]\r\nlanguage=FRENCH\r\n[Dest_path]\r\ndest1=C:\\sortie\r\n".encode("utf-16-le"),
        "nul_bytes.ini": b"[glo\0bal]\nlanguage=FR\0ENCH\n[default]\nvolumeorgan=5\0\0\n",
        "long_line.ini": lines("[pipes_lists]", "list1=" + long_value, "default=1"),
        "quotes_tabs.ini": lines("; comment", "[ Dest_text ]", "\ttext1 = \" dossier \" ", "TEXT2='a'", "text3=\"",
                                 "[DEFAULT]", "NbKeyPedal=\t+12", "volumeorgan=-1"),
    },
    "stop_list": {
        "full.pipes": stop_list(),
        "gaps.pipes": stop_list(manual=[2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13], pedal=[2]),
        "no_pedal.pipes": stop_list(pedal=[]),
        "cr_only.pipes": stop_list(manual=range(1, 30), end="\r"),
        "utf8_bom.pipes": b"\xef\xbb\xbf" + "[manual]\nstop001=Flûte\n[pedal]\nstop001=Bourdon\n".encode(),
        "utf16_bom.pipes": "\ufeff[manual]\r\nstop070=Trompette\r\n".encode("utf-16-le"),
        "windows_1252.pipes": lines("[manual]", "stop001=Flûte 4 Récit", "stop002=Cor anglais"),
        "nul_bytes.pipes": b"[manual]\nstop001=Bour\0don\nstop0\x0002=x\n[pedal]\0\nstop001=\0\n",
        "long_line.pipes": lines("[manual]", "stop001=" + long_value, "stop002=  " + long_value[:127] + "yz  "),
        "repeated.pipes": lines("[manual]", "stop001=first", "STOP001=second", "[pedal]", "[manual]",
                                "stop003 = third", "stop004", "=nothing", "[pedal"),
    },
}
seeds["ini_value"] = {**seeds["settings"], **seeds["stop_list"]}


class Road:
    """One input of fuzz_whole_road, taken in the target's own order: the files
    and typed texts from the front (FuzzedDataProvider strings), the choices
    from the back (one byte each, two for wider ranges)."""

    def __init__(self):
        self.front = bytearray()
        self.back = []  # in the order taken

    def text(self, data):
        data = data.encode() if isinstance(data, str) else data
        self.front += data.replace(b"\\", b"\\\\") + b"\\|"

    def pick(self, lo, hi, value):
        span, offset, taken = hi - lo, value - lo, []
        while span >> (8 * len(taken)):
            taken.append(0)
        for i in range(len(taken)):
            taken[i] = (offset >> (8 * (len(taken) - 1 - i))) & 0xFF
        self.back += taken

    def knob(self, lo, hi, value=None):
        self.pick(lo - 1, hi, lo - 1 if value is None else value)

    def bytes(self):
        return bytes(self.front) + bytes(reversed(self.back))


def division(road, d, stops=(), couplers=(), keys=None, divisionals=None, volume=None,
             tremulant_names=(b"", b""), tremulants=None, tremulant_knobs=(None,) * 8):
    manual = d > 0
    road.pick(0, 80, len(stops))
    for slot, cell, flag in stops:
        road.pick(0, 69 if manual else 19, slot)
        road.pick(0, 255, 255 if cell is None else cell)
        if manual:
            road.pick(0, 2, flag)
    road.pick(0, 16, len(couplers))
    for slot, cell in couplers:
        road.pick(0, [2, 7, 3, 2][d], slot)
        road.pick(0, 255, 255 if cell is None else cell)
    road.knob(24, 61, keys) if manual else road.knob(12, 32, keys)
    road.knob(0, 8, divisionals)
    road.knob(10, 250, volume)
    if not manual:
        return
    for name in tremulant_names:
        road.text(name)
    road.knob(0, 3, tremulants)
    for (lo, hi), value in zip([(0, 400), (1, 100), (1, 100), (1, 100)] * 2, tremulant_knobs):
        road.knob(lo, hi, value)


def whole_road(settings_bytes, stop_list_bytes, *, seed=7, stop_list=None, sample_root=None, destination=None,
               folder=0, earlier=0, boxes=0b1111, order=0, divisions=({}, {}, {}, {}), console=(None, None, None),
               texts=(b"",) * 25, screens=(None, None), generals=None, reserved=(), steps=((1,),)):
    road = Road()
    road.text(settings_bytes)
    road.text(stop_list_bytes)
    road.pick(0, 255, seed)
    road.knob(0, 6, stop_list)
    road.knob(0, 4, sample_root)
    road.knob(0, 4, destination)
    road.pick(0, 2, folder)  # 0 made, 1 missing, 2 a plain file in its place
    road.pick(0, 15, boxes)
    road.pick(0, 23, order)
    for d in range(4):
        division(road, d, **divisions[d])
    for (lo, hi), value in zip([(0, 3), (1, 2), (1, 100)], console):
        road.knob(lo, hi, value)
    for t in texts:
        road.text(t)
    road.knob(0, 3, screens[0])
    road.knob(0, 3, screens[1])
    road.knob(0, 30, generals)
    road.pick(0, 8, len(reserved))
    for cell in reserved:
        road.pick(0, 119, cell)
    road.pick(0, 6, len(steps))
    for step in steps:  # (1,) a build; (buffer, line, text) a line edit
        road.pick(0, 255, 1 if len(step) == 1 else 0)
        if len(step) > 1:
            road.pick(0, 15, step[0])
            road.pick(0, 65535, step[1])
            road.text(step[2])
    road.pick(0, 255, earlier)  # 200..254: 1 + earlier % 8 files from the save's first draw on; 255: all 1000
    road.pick(0, 255, seed)  # the generator is seeded afresh for the save
    return road.bytes()


# Both lists are found under their names in "listes"; the fourth is the default.
road_settings = settings()
road_stops = stop_list()
organ = dict(
    boxes=0b1111, order=5,
    divisions=(
        dict(stops=[(0, 0, 0), (1, 1, 0), (3, None, 0)], couplers=[(0, 30), (2, None)], keys=30, divisionals=2),
        dict(stops=[(0, 10, 0), (5, 11, 1), (69, 85, 2)], couplers=[(0, 12), (7, 13)], divisionals=3,
             tremulant_names=("Tremblant GO", ""), tremulants=3, tremulant_knobs=(400, 100, 1, 50, 0, 1, 100, 8)),
        dict(stops=[(2, 20, 1), (4, None, 1)], couplers=[(3, 21)], keys=56, volume=250, tremulants=2),
        dict(stops=[(10, 70, 0), (11, 119, 1)], couplers=[(1, 71)], divisionals=8, tremulants=1),
    ),
    console=(3, 2, 100), generals=4, screens=(0, 3), reserved=[40, 90],
    texts=["12", "", "3", "4", "5", "PED", "1", "GRAND-ORG", "2", "POSITIF", "", "RÉCIT EXPRESSIF", "",
           "Titre", "100", "5", "", "", "", "Sous-titre", "", "", "", "", ""],
)
seeds["whole_road"] = {
    "organ.road": whole_road(road_settings, road_stops, **organ),
    "organ_edited.road": whole_road(road_settings, road_stops, **{
        **organ, "steps": ((1,), (0, 3, "DispScreenSizeHoriz = large"), (13, 2, "Name=Flûte à cheminée"),
                           (10, 0, "line\r\nbreak"), (1,), (7, 1, "kept"))}),
    "unencodable_edit.road": whole_road(road_settings, road_stops, **{
        **organ, "steps": ((1,), (12, 4, "Name=Ĉefa bourdono"))}),
    "lone_surrogate_edit.road": whole_road(road_settings, road_stops, **{
        **organ, "steps": ((1,), (0, 1, b"\x01\x00\xd8A\x00"))}),
    "missing_folder.road": whole_road(road_settings, road_stops, **{**organ, "folder": 1}),
    "folder_is_a_file.road": whole_road(road_settings, road_stops, **{**organ, "folder": 2}),
    "drawn_name_taken.road": whole_road(road_settings, road_stops, **{**organ, "earlier": 207}),
    "every_name_taken.road": whole_road(road_settings, road_stops, **{**organ, "earlier": 255}),
    "no_build.road": whole_road(road_settings, road_stops, steps=()),
    "no_settings.road": whole_road(b"", b"", boxes=0b0011, steps=((1,), (1,))),
    "long_organ_name.road": whole_road(
        settings(end="\n"), lines("[organ_name]", "name=" + "é" * 127, "[manual]", "stop001=G01 Bourdon"),
        boxes=0b0010, divisions=({}, dict(stops=[(0, 1, 0)]), {}, {})),
    "accents.road": whole_road(
        "[global]\nlanguage=english\n[pipes_lists]\nlist1=Orgue é.pipes\ndefault=1\n"
        "[pipes_path]\npipes_path1=C:\\sons d'orgue\\\n[Dest_path]\ndest2=..\\..\\sortie\\\n".encode(),
        lines("[organ_name]", "name=Saint-Étienne ../..", "[trim]", "char=3", "[manual]", "stop001=Bourdon 8 Récit",
              "stop002=Flûte 4"), boxes=0b1110, order=23,
        divisions=({}, dict(stops=[(0, 0, 1), (1, 80, 0)], tremulants=1), dict(stops=[(1, 2, 0)]), {})),
}

for target, files in seeds.items():
    folder = here / target
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in files.items():
        (folder / name).write_bytes(data)
