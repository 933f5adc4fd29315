#!/usr/bin/env python3
"""Fills translations/vyr_de.ts with the German texts below (run after scripts/update-translations).

Texts without an entry here stay unfinished, so lupdate's report shows what is left to translate."""
import html
import re
import sys
from pathlib import Path

GERMAN = {
    "Cancel": "Abbrechen",
    "Create": "Erstellen",
    "Ok": "OK",
    "No name": "Kein Name",
    "No program was specified.\nPlease, specify a program name.":
        "Es wurde kein Programm angegeben.\nBitte geben Sie einen Programmnamen an.",
    "Duplicate name": "Doppelter Name",
    'The program "%1" already exists.\nPlease, use a different name.':
        "Das Programm „%1“ existiert bereits.\nBitte verwenden Sie einen anderen Namen.",
    "Program duration error": "Fehler in der Programmdauer",
    "The program duration is longer than 9 hours.\nPlease, reduce the duration.":
        "Die Programmdauer ist länger als 9 Stunden.\nBitte verkürzen Sie die Dauer.",
    "The document holds %1 programs; the program table holds at most %2.":
        "Die Liste enthält %1 Programme; die Programmtabelle fasst höchstens %2.",
    'Program "%1" has %2 entries; the program table holds at most %3 per program.':
        "Das Programm „%1“ hat %2 Einträge; die Programmtabelle fasst höchstens %3 je Programm.",
    'Program "%1" has a duration of %2 s; the program table holds durations from 0 to %3 s.':
        "Das Programm „%1“ hat eine Dauer von %2 s; die Programmtabelle fasst Dauern von 0 bis %3 s.",
    'Program "%1" has a frequency of %2 Hz; the program table holds frequencies from 0 Hz to below 4294967.296 Hz.':
        "Das Programm „%1“ hat eine Frequenz von %2 Hz; die Programmtabelle fasst Frequenzen von 0 Hz bis unter 4294967,296 Hz.",
    "The device reported a page size of 0.": "Das Gerät meldete eine Seitengröße von 0.",
    "The programs do not fit into the device's program memory (%1 pages of %2 bytes, at most %3 pages).":
        "Die Programme passen nicht in den Programmspeicher des Geräts (%1 Seiten zu %2 Bytes, höchstens %3 Seiten).",
    "Entering programming mode": "Programmiermodus wird aktiviert",
    "Programming page %1": "Seite %1 wird programmiert",
    "Clearing session": "Sitzung wird zurückgesetzt",
    "Deleting sector %1": "Sektor %1 wird gelöscht",
    "Deleting table": "Tabelle wird gelöscht",
    "Reading page %1": "Seite %1 wird gelesen",
    "Corrupted program table.": "Beschädigte Programmtabelle.",
    "Define combination": "Kombination festlegen",
    "Program name": "Programmname",
    "Number of programs": "Anzahl der Programme",
    "Program": "Programm",
    "Unknown program": "Unbekanntes Programm",
    "Row %1 names no program of the list.\nPlease, choose a program for every row.":
        "Zeile %1 nennt kein Programm der Liste.\nBitte wählen Sie für jede Zeile ein Programm.",
    "Program entry count error": "Fehler in der Anzahl der Einträge",
    "The resulting number of frequency entries exceeds 100.\nPlease, reduce the number of programs.":
        "Die Anzahl der Frequenzeinträge übersteigt 100.\nBitte verringern Sie die Anzahl der Programme.",
    "Instruction was not recognised by target device": "Der Befehl wurde vom Zielgerät nicht erkannt",
    "Target device is busy": "Das Zielgerät ist beschäftigt",
    "Instruction stream was corrupted (unexpected return value [%1])":
        "Der Befehlsstrom wurde gestört (unerwarteter Rückgabewert [%1])",
    "Device is not connected": "Das Gerät ist nicht verbunden",
    "Data from device is corrupt": "Die Daten des Geräts sind beschädigt",
    "Program uploads not supported for connected device.":
        "Das verbundene Gerät unterstützt das Hochladen von Programmen nicht.",
    "Program downloads not supported for connected device.":
        "Das verbundene Gerät unterstützt das Herunterladen von Programmen nicht.",
    "No user interface description for the connected device.":
        "Für das verbundene Gerät gibt es keine Beschreibung der Bedienoberfläche.",
    "The user interface table does not fit into the device's pages (%1 pages of %2 bytes, at most %3 pages).":
        "Die Tabelle der Bedienoberfläche passt nicht in die Seiten des Geräts (%1 Seiten zu %2 Bytes, höchstens %3 Seiten).",
    "Test mode is not supported.": "Der Testmodus wird nicht unterstützt.",
    "Programs": "Programme",
    "Create new program": "Neues Programm erstellen",
    "Frequency table": "Frequenztabelle",
    "Combine existing programs": "Vorhandene Programme kombinieren",
    "Program type": "Programmart",
    "Define frequency table": "Frequenztabelle festlegen",
    "Bipolar output": "Bipolarer Ausgang",
    "5 Hz modulated": "5 Hz moduliert",
    "Dwell frequency": "Verweilfrequenz",
    "Number of frequencies": "Anzahl der Frequenzen",
    "Frequency [Hz]": "Frequenz [Hz]",
    "minutes": "Minuten",
    "seconds": "Sekunden",
    "Locale": "Systemsprache",
    "Options": "Optionen",
    "Language": "Sprache",
    "Options changed": "Optionen geändert",
    "Please restart the applicaion so that your language changes can take effect.":
        "Bitte starten Sie die Anwendung neu, damit die geänderte Sprache wirksam wird.",
    "Clear list": "Liste leeren",
    "Clear table.": "Tabelle leeren.",
    "Extended list": "Erweiterte Liste",
    "Load extended list of treatments.": "Erweiterte Behandlungsliste laden.",
    "Standard list": "Standardliste",
    "Load standard list of treatments.": "Standard-Behandlungsliste laden.",
    "Import list": "Liste importieren",
    "Load frequency table from an external file.": "Frequenztabelle aus einer externen Datei laden.",
    "Save to file": "In Datei speichern",
    "Save frequency table to an external file.": "Frequenztabelle in eine externe Datei speichern.",
    "No devices available": "Keine Geräte verfügbar",
    "Connect": "Verbinden",
    "Program info": "Programminfo",
    "Custom treatments": "Eigene Programme",
    "Add": "Neu",
    "Edit": "Ändern",
    "Delete": "Löschen",
    "Upload/Download": "Übertragung",
    "to device": "zum Gerät",
    "Upload programs.": "Programme hochladen.",
    "from device": "vom Gerät",
    "Download programs.": "Programme herunterladen.",
    "Name": "Name",
    "Bipolar": "Bipolar",
    "Unipolar": "Unipolar",
    "None": "Keine",
    "Dwell: %1": "Verweilen: %1",
    "Total duration:\t%1": "Gesamtdauer:\t%1",
    "Load error": "Ladefehler",
    "Load frequency table": "Frequenztabelle laden",
    "Save frequency table": "Frequenztabelle speichern",
    "My program": "Mein Programm",
    "Device connected": "Gerät verbunden",
    "Devices available": "Geräte verfügbar",
    "No programs": "Keine Programme",
    "No programs were selected.\nPlease, use at least one program.":
        "Es wurden keine Programme ausgewählt.\nBitte verwenden Sie mindestens ein Programm.",
    "Upload programs": "Programme hochladen",
    "Upload of programs failed:\n": "Das Hochladen der Programme ist fehlgeschlagen:\n",
    "Download programs": "Programme herunterladen",
    "Downloading of programs failed:\n": "Das Herunterladen der Programme ist fehlgeschlagen:\n",
    "Idle": "Bereit",
    "Running program": "Programm läuft",
    "Testing continuity": "Durchgangsprüfung",
    "Undefined": "Undefiniert",
    "Off": "Aus",
    "Dim": "Gedimmt",
    "Bright": "Hell",
}


def load_tables(folder: Path) -> None:
    """Adds the texts of every german/*.tsv (English TAB German, one pair a line, \\n and \\t
    written as escapes) to GERMAN, so each area of the tool keeps its texts in a file of its own."""
    for table in sorted((folder / "german").glob("*.tsv")):
        for number, line in enumerate(table.read_text(encoding="utf-8").splitlines(), 1):
            if not line.strip() or line.startswith("#"):
                continue
            parts = line.split("\t")
            if len(parts) != 2:
                sys.exit("%s:%d: expected English<TAB>German" % (table, number))
            english, german = (p.replace("\\n", "\n").replace("\\t", "\t") for p in parts)
            GERMAN[english] = german


def fill(path: Path) -> int:
    text = path.read_text(encoding="utf-8")
    missing = 0

    def replace(match: re.Match) -> str:
        nonlocal missing
        source = html.unescape(match.group(1))
        german = GERMAN.get(source)
        if german is None:
            missing += 1
            return match.group(0)
        return "<source>%s</source>\n        <translation>%s</translation>" % (
            match.group(1), html.escape(german, quote=False))

    text = re.sub(r'<source>(.*?)</source>\s*<translation[^>]*>.*?</translation>', replace, text, flags=re.S)
    path.write_text(text, encoding="utf-8")
    return missing


if __name__ == "__main__":
    ts = Path(__file__).resolve().parent / "vyr_de.ts"
    load_tables(ts.parent)
    left = fill(ts)
    print("untranslated texts left: %d" % left)
    sys.exit(0)
