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

for target, files in seeds.items():
    folder = here / target
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in files.items():
        (folder / name).write_bytes(data)
