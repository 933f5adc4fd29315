<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>VYRAbstractProgramDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No name</source>
        <translation>Kein Name</translation>
    </message>
    <message>
        <source>No program was specified.
Please, specify a program name.</source>
        <translation>Es wurde kein Programm angegeben.
Bitte geben Sie einen Programmnamen an.</translation>
    </message>
    <message>
        <source>Duplicate name</source>
        <translation>Doppelter Name</translation>
    </message>
    <message>
        <source>The program &quot;%1&quot; already exists.
Please, use a different name.</source>
        <translation>Das Programm „%1“ existiert bereits.
Bitte verwenden Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>Program duration error</source>
        <translation>Fehler in der Programmdauer</translation>
    </message>
    <message>
        <source>The program duration is longer than 9 hours.
Please, reduce the duration.</source>
        <translation>Die Programmdauer ist länger als 9 Stunden.
Bitte verkürzen Sie die Dauer.</translation>
    </message>
</context>
<context>
    <name>VYRAbstractProgramFormatter</name>
    <message>
        <source>The document holds %1 programs; the program table holds at most %2.</source>
        <translation>Die Liste enthält %1 Programme; die Programmtabelle fasst höchstens %2.</translation>
    </message>
    <message>
        <source>Program &quot;%1&quot; has %2 entries; the program table holds at most %3 per program.</source>
        <translation>Das Programm „%1“ hat %2 Einträge; die Programmtabelle fasst höchstens %3 je Programm.</translation>
    </message>
    <message>
        <source>Program &quot;%1&quot; has a duration of %2 s; the program table holds durations from 0 to %3 s.</source>
        <translation>Das Programm „%1“ hat eine Dauer von %2 s; die Programmtabelle fasst Dauern von 0 bis %3 s.</translation>
    </message>
    <message>
        <source>Program &quot;%1&quot; has a frequency of %2 Hz; the program table holds frequencies from 0 Hz to below 4294967.296 Hz.</source>
        <translation>Das Programm „%1“ hat eine Frequenz von %2 Hz; die Programmtabelle fasst Frequenzen von 0 Hz bis unter 4294967,296 Hz.</translation>
    </message>
    <message>
        <source>The device reported a page size of 0.</source>
        <translation>Das Gerät meldete eine Seitengröße von 0.</translation>
    </message>
    <message>
        <source>The programs do not fit into the device&apos;s program memory (%1 pages of %2 bytes, at most %3 pages).</source>
        <translation>Die Programme passen nicht in den Programmspeicher des Geräts (%1 Seiten zu %2 Bytes, höchstens %3 Seiten).</translation>
    </message>
    <message>
        <source>Entering programming mode</source>
        <translation>Programmiermodus wird aktiviert</translation>
    </message>
    <message>
        <source>Programming page %1</source>
        <translation>Seite %1 wird programmiert</translation>
    </message>
    <message>
        <source>Clearing session</source>
        <translation>Sitzung wird zurückgesetzt</translation>
    </message>
    <message>
        <source>Deleting sector %1</source>
        <translation>Sektor %1 wird gelöscht</translation>
    </message>
    <message>
        <source>Deleting table</source>
        <translation>Tabelle wird gelöscht</translation>
    </message>
    <message>
        <source>Reading page %1</source>
        <translation>Seite %1 wird gelesen</translation>
    </message>
    <message>
        <source>Corrupted program table.</source>
        <translation>Beschädigte Programmtabelle.</translation>
    </message>
</context>
<context>
    <name>VYRCombinationProgramDialog</name>
    <message>
        <source>Define combination</source>
        <translation>Kombination festlegen</translation>
    </message>
    <message>
        <source>Program name</source>
        <translation>Programmname</translation>
    </message>
    <message>
        <source>Number of programs</source>
        <translation>Anzahl der Programme</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>Unknown program</source>
        <translation>Unbekanntes Programm</translation>
    </message>
    <message>
        <source>Row %1 names no program of the list.
Please, choose a program for every row.</source>
        <translation>Zeile %1 nennt kein Programm der Liste.
Bitte wählen Sie für jede Zeile ein Programm.</translation>
    </message>
    <message>
        <source>Program entry count error</source>
        <translation>Fehler in der Anzahl der Einträge</translation>
    </message>
    <message>
        <source>The resulting number of frequency entries exceeds 100.
Please, reduce the number of programs.</source>
        <translation>Die Anzahl der Frequenzeinträge übersteigt 100.
Bitte verringern Sie die Anzahl der Programme.</translation>
    </message>
</context>
<context>
    <name>VYRCommRequest</name>
    <message>
        <source>Instruction was not recognised by target device</source>
        <translation>Der Befehl wurde vom Zielgerät nicht erkannt</translation>
    </message>
    <message>
        <source>Target device is busy</source>
        <translation>Das Zielgerät ist beschäftigt</translation>
    </message>
    <message>
        <source>Instruction stream was corrupted (unexpected return value [%1])</source>
        <translation>Der Befehlsstrom wurde gestört (unerwarteter Rückgabewert [%1])</translation>
    </message>
</context>
<context>
    <name>VYRDevice</name>
    <message>
        <source>Device is not connected</source>
        <translation>Das Gerät ist nicht verbunden</translation>
    </message>
    <message>
        <source>Data from device is corrupt</source>
        <translation>Die Daten des Geräts sind beschädigt</translation>
    </message>
    <message>
        <source>Program uploads not supported for connected device.</source>
        <translation>Das verbundene Gerät unterstützt das Hochladen von Programmen nicht.</translation>
    </message>
    <message>
        <source>Program downloads not supported for connected device.</source>
        <translation>Das verbundene Gerät unterstützt das Herunterladen von Programmen nicht.</translation>
    </message>
    <message>
        <source>No user interface description for the connected device.</source>
        <translation>Für das verbundene Gerät gibt es keine Beschreibung der Bedienoberfläche.</translation>
    </message>
    <message>
        <source>The user interface table does not fit into the device&apos;s pages (%1 pages of %2 bytes, at most %3 pages).</source>
        <translation>Die Tabelle der Bedienoberfläche passt nicht in die Seiten des Geräts (%1 Seiten zu %2 Bytes, höchstens %3 Seiten).</translation>
    </message>
    <message>
        <source>Entering programming mode</source>
        <translation>Programmiermodus wird aktiviert</translation>
    </message>
    <message>
        <source>Deleting table</source>
        <translation>Tabelle wird gelöscht</translation>
    </message>
    <message>
        <source>Programming page %1</source>
        <translation>Seite %1 wird programmiert</translation>
    </message>
    <message>
        <source>Test mode is not supported.</source>
        <translation>Der Testmodus wird nicht unterstützt.</translation>
    </message>
</context>
<context>
    <name>VYRMainWindow</name>
    <message>
        <source>Programs</source>
        <translation>Programme</translation>
    </message>
</context>
<context>
    <name>VYRProgramCreateDialog</name>
    <message>
        <source>Create new program</source>
        <translation>Neues Programm erstellen</translation>
    </message>
    <message>
        <source>Frequency table</source>
        <translation>Frequenztabelle</translation>
    </message>
    <message>
        <source>Combine existing programs</source>
        <translation>Vorhandene Programme kombinieren</translation>
    </message>
    <message>
        <source>Program type</source>
        <translation>Programmart</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Erstellen</translation>
    </message>
</context>
<context>
    <name>VYRSimpleProgramDialog</name>
    <message>
        <source>Define frequency table</source>
        <translation>Frequenztabelle festlegen</translation>
    </message>
    <message>
        <source>Program name</source>
        <translation>Programmname</translation>
    </message>
    <message>
        <source>Bipolar output</source>
        <translation>Bipolarer Ausgang</translation>
    </message>
    <message>
        <source>5 Hz modulated</source>
        <translation>5 Hz moduliert</translation>
    </message>
    <message>
        <source>Dwell frequency</source>
        <translation>Verweilfrequenz</translation>
    </message>
    <message>
        <source>Number of frequencies</source>
        <translation>Anzahl der Frequenzen</translation>
    </message>
    <message>
        <source>Frequency [Hz]</source>
        <translation>Frequenz [Hz]</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>Sekunden</translation>
    </message>
</context>
<context>
    <name>VYRTableTab</name>
    <message>
        <source>Locale</source>
        <translation>Systemsprache</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Options changed</source>
        <translation>Optionen geändert</translation>
    </message>
    <message>
        <source>Please restart the applicaion so that your language changes can take effect.</source>
        <translation>Bitte starten Sie die Anwendung neu, damit die geänderte Sprache wirksam wird.</translation>
    </message>
    <message>
        <source>Clear list</source>
        <translation>Liste leeren</translation>
    </message>
    <message>
        <source>Clear table.</source>
        <translation>Tabelle leeren.</translation>
    </message>
    <message>
        <source>Extended list</source>
        <translation>Erweiterte Liste</translation>
    </message>
    <message>
        <source>Load extended list of treatments.</source>
        <translation>Erweiterte Behandlungsliste laden.</translation>
    </message>
    <message>
        <source>Standard list</source>
        <translation>Standardliste</translation>
    </message>
    <message>
        <source>Load standard list of treatments.</source>
        <translation>Standard-Behandlungsliste laden.</translation>
    </message>
    <message>
        <source>Import list</source>
        <translation>Liste importieren</translation>
    </message>
    <message>
        <source>Load frequency table from an external file.</source>
        <translation>Frequenztabelle aus einer externen Datei laden.</translation>
    </message>
    <message>
        <source>Save to file</source>
        <translation>In Datei speichern</translation>
    </message>
    <message>
        <source>Save frequency table to an external file.</source>
        <translation>Frequenztabelle in eine externe Datei speichern.</translation>
    </message>
    <message>
        <source>No devices available</source>
        <translation>Keine Geräte verfügbar</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Program info</source>
        <translation>Programminfo</translation>
    </message>
    <message>
        <source>Custom treatments</source>
        <translation>Eigene Behandlungen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Upload/Download</source>
        <translation>Übertragung</translation>
    </message>
    <message>
        <source>to device</source>
        <translation>zum Gerät</translation>
    </message>
    <message>
        <source>Upload programs.</source>
        <translation>Programme hochladen.</translation>
    </message>
    <message>
        <source>from device</source>
        <translation>vom Gerät</translation>
    </message>
    <message>
        <source>Download programs.</source>
        <translation>Programme herunterladen.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Bipolar</source>
        <translation>Bipolar</translation>
    </message>
    <message>
        <source>Unipolar</source>
        <translation>Unipolar</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Dwell: %1</source>
        <translation>Verweilen: %1</translation>
    </message>
    <message>
        <source>Total duration:	%1</source>
        <translation>Gesamtdauer:	%1</translation>
    </message>
    <message>
        <source>Load error</source>
        <translation>Ladefehler</translation>
    </message>
    <message>
        <source>Load frequency table</source>
        <translation>Frequenztabelle laden</translation>
    </message>
    <message>
        <source>Save frequency table</source>
        <translation>Frequenztabelle speichern</translation>
    </message>
    <message>
        <source>My program</source>
        <translation>Mein Programm</translation>
    </message>
    <message>
        <source>Device connected</source>
        <translation>Gerät verbunden</translation>
    </message>
    <message>
        <source>Devices available</source>
        <translation>Geräte verfügbar</translation>
    </message>
    <message>
        <source>No programs</source>
        <translation>Keine Programme</translation>
    </message>
    <message>
        <source>No programs were selected.
Please, use at least one program.</source>
        <translation>Es wurden keine Programme ausgewählt.
Bitte verwenden Sie mindestens ein Programm.</translation>
    </message>
    <message>
        <source>Upload programs</source>
        <translation>Programme hochladen</translation>
    </message>
    <message>
        <source>Upload of programs failed:
</source>
        <translation>Das Hochladen der Programme ist fehlgeschlagen:
</translation>
    </message>
    <message>
        <source>Download programs</source>
        <translation>Programme herunterladen</translation>
    </message>
    <message>
        <source>Downloading of programs failed:
</source>
        <translation>Das Herunterladen der Programme ist fehlgeschlagen:
</translation>
    </message>
</context>
<context>
    <name>VYRTestInfo</name>
    <message>
        <source>Idle</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Running program</source>
        <translation>Programm läuft</translation>
    </message>
    <message>
        <source>Testing continuity</source>
        <translation>Durchgangsprüfung</translation>
    </message>
    <message>
        <source>Undefined</source>
        <translation>Undefiniert</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Dim</source>
        <translation>Gedimmt</translation>
    </message>
    <message>
        <source>Bright</source>
        <translation>Hell</translation>
    </message>
</context>
</TS>
