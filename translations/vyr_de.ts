<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DeviceHolder</name>
    <message>
        <source>No device to connect</source>
        <translation>Kein Gerät zum Verbinden</translation>
    </message>
</context>
<context>
    <name>DeviceOwnership</name>
    <message>
        <source>%1 is connected in the %2. Disconnect it there first.</source>
        <translation>%1 ist im %2 verbunden. Trennen Sie es zuerst dort.</translation>
    </message>
    <message>
        <source>%1 is in use by another program. Close it there first.</source>
        <translation>%1 wird von einem anderen Programm verwendet. Schließen Sie es zuerst dort.</translation>
    </message>
</context>
<context>
    <name>Plot</name>
    <message>
        <source>Rescale</source>
        <translation>Neu skalieren</translation>
    </message>
    <message>
        <source>Show legend</source>
        <translation>Legende anzeigen</translation>
    </message>
    <message>
        <source>Save picture…</source>
        <translation>Bild speichern…</translation>
    </message>
    <message>
        <source>Export data…</source>
        <translation>Daten exportieren…</translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation>Bild speichern</translation>
    </message>
    <message>
        <source>PNG image (*.png);;PDF document (*.pdf)</source>
        <translation>PNG-Bild (*.png);;PDF-Dokument (*.pdf)</translation>
    </message>
    <message>
        <source>Export data</source>
        <translation>Daten exportieren</translation>
    </message>
    <message>
        <source>CSV file (*.csv)</source>
        <translation>CSV-Datei (*.csv)</translation>
    </message>
</context>
<context>
    <name>PlotFileWriter</name>
    <message>
        <source>The picture could not be encoded.</source>
        <translation>Das Bild konnte nicht kodiert werden.</translation>
    </message>
    <message>
        <source>Cannot write %1:
%2</source>
        <translation>%1 kann nicht geschrieben werden:
%2</translation>
    </message>
</context>
<context>
    <name>ResultsLocation</name>
    <message>
        <source>No results store given.</source>
        <translation>Kein Ergebnisspeicher angegeben.</translation>
    </message>
    <message>
        <source>%1 names no SQLite file.</source>
        <translation>%1 nennt keine SQLite-Datei.</translation>
    </message>
    <message>
        <source>%1 is no results store (a file, sqlite:///FILE or postgresql://USER@HOST:PORT/DATABASE).</source>
        <translation>%1 ist kein Ergebnisspeicher (eine Datei, sqlite:///DATEI oder postgresql://BENUTZER@HOST:PORT/DATENBANK).</translation>
    </message>
    <message>
        <source>%1 is no valid URL.</source>
        <translation>%1 ist keine gültige URL.</translation>
    </message>
    <message>
        <source>The results URL must not hold the password: set %1 or %2, or use a password file.</source>
        <translation>Die URL des Ergebnisspeichers darf das Passwort nicht enthalten: %1 oder %2 setzen oder eine Passwortdatei verwenden.</translation>
    </message>
    <message>
        <source>The results URL option %1 is not supported.</source>
        <translation>Die Option %1 der Ergebnisspeicher-URL wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>%1 names no database (postgresql://USER@HOST:PORT/DATABASE).</source>
        <translation>%1 nennt keine Datenbank (postgresql://BENUTZER@HOST:PORT/DATENBANK).</translation>
    </message>
    <message>
        <source>Cannot read the password file %1: %2</source>
        <translation>Die Passwortdatei %1 kann nicht gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>ResultsRecordRow</name>
    <message>
        <source>The record has no usable runId.</source>
        <translation>Das Protokoll hat keine brauchbare runId.</translation>
    </message>
    <message>
        <source>The record %1 has no valid start time.</source>
        <translation>Das Protokoll %1 hat keine gültige Startzeit.</translation>
    </message>
</context>
<context>
    <name>ResultsRecorder</name>
    <message>
        <source>The results store %1 cannot be reached (%2); %3 record(s) wait in %4 and are delivered with the next run.</source>
        <translation>Der Ergebnisspeicher %1 ist nicht erreichbar (%2); %3 Protokoll(e) warten in %4 und werden mit dem nächsten Lauf übertragen.</translation>
    </message>
    <message>
        <source>%1 waiting record(s) delivered to the results store.</source>
        <translation>%1 wartende(s) Protokoll(e) in den Ergebnisspeicher übertragen.</translation>
    </message>
    <message>
        <source>The record was not stored: %1</source>
        <translation>Das Protokoll wurde nicht gespeichert: %1</translation>
    </message>
    <message>
        <source>The record was lost: the results store cannot be reached (%1) and the spool cannot be written (%2).</source>
        <translation>Das Protokoll ging verloren: Der Ergebnisspeicher ist nicht erreichbar (%1) und der Zwischenspeicher kann nicht geschrieben werden (%2).</translation>
    </message>
    <message>
        <source>The calibration date was lost: the results store cannot be reached (%1) and the spool cannot be written (%2).</source>
        <translation>Das Kalibrierdatum ging verloren: Der Ergebnisspeicher ist nicht erreichbar (%1) und der Zwischenspeicher kann nicht geschrieben werden (%2).</translation>
    </message>
</context>
<context>
    <name>ResultsSchema</name>
    <message>
        <source>The results store&apos;s version cannot be read.</source>
        <translation>Die Version des Ergebnisspeichers kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The results store has version %1; this program knows up to %2. Update the program.</source>
        <translation>Der Ergebnisspeicher hat Version %1; dieses Programm kennt bis %2. Bitte das Programm aktualisieren.</translation>
    </message>
</context>
<context>
    <name>ResultsSpool</name>
    <message>
        <source>Cannot create the spool folder %1.</source>
        <translation>Der Zwischenspeicher-Ordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>ResultsStore</name>
    <message>
        <source>Cannot open the results store %1: %2</source>
        <translation>Der Ergebnisspeicher %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Qt&apos;s %1 driver is not installed (Debian: %2).</source>
        <translation>Der Qt-Treiber %1 ist nicht installiert (Debian: %2).</translation>
    </message>
    <message>
        <source>Cannot create the folder %1.</source>
        <translation>Der Ordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>A calibration needs the station&apos;s serial number and a time.</source>
        <translation>Eine Kalibrierung braucht die Seriennummer der Station und eine Zeit.</translation>
    </message>
</context>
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
    <message>
        <source>The program table is incomplete: only %1 of %2 programs could be read (an upload was interrupted); upload again</source>
        <translation>Die Programmtabelle ist unvollständig: nur %1 von %2 Programmen konnten gelesen werden (ein Hochladen wurde unterbrochen); bitte erneut hochladen</translation>
    </message>
</context>
<context>
    <name>VYRAutoTestReport</name>
    <message>
        <source>Save report</source>
        <translation>Bericht speichern</translation>
    </message>
    <message>
        <source>HTML file (*.html)</source>
        <translation>HTML-Datei (*.html)</translation>
    </message>
</context>
<context>
    <name>VYRAutoTestTab</name>
    <message>
        <source>Save report…</source>
        <translation>Bericht speichern…</translation>
    </message>
    <message>
        <source>Auto Test tab</source>
        <translation>Reiter „Auto Test“</translation>
    </message>
</context>
<context>
    <name>VYRBatchGuard</name>
    <message>
        <source>Batch running</source>
        <translation>Stapelkonfiguration läuft</translation>
    </message>
    <message>
        <source>%1 has to wait until the batch has finished: the devices it configures read the programs and the device UI settings until then.</source>
        <translation>%1 muss warten, bis die Stapelkonfiguration beendet ist: Bis dahin lesen die Geräte, die sie konfiguriert, die Programme und die Einstellungen der Geräteoberfläche.</translation>
    </message>
</context>
<context>
    <name>VYRBatchJob</name>
    <message>
        <source>No supported device is attached.</source>
        <translation>Es ist kein unterstütztes Gerät angeschlossen.</translation>
    </message>
    <message>
        <source>%1 of %2 devices configured.</source>
        <translation>%1 von %2 Geräten konfiguriert.</translation>
    </message>
    <message>
        <source>%1 of %2 devices configured; %3 failed: %4</source>
        <translation>%1 von %2 Geräten konfiguriert; %3 fehlgeschlagen: %4</translation>
    </message>
    <message>
        <source>Batch tab</source>
        <translation>Reiter „Batch“</translation>
    </message>
</context>
<context>
    <name>VYRBatchTab</name>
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
</context>
<context>
    <name>VYRCalibrationFlow</name>
    <message>
        <source>Cal Zero</source>
        <translation>Kal. Nullpunkt</translation>
    </message>
    <message>
        <source>Cal Gain</source>
        <translation>Kal. Verstärkung</translation>
    </message>
    <message>
        <source>Calibration done:</source>
        <translation>Kalibrierung abgeschlossen:</translation>
    </message>
    <message>
        <source>
#%1   Offset = %2</source>
        <translation>
#%1   Nullpunkt = %2</translation>
    </message>
    <message>
        <source>
#%1   SF=%2</source>
        <translation>
#%1   SF=%2</translation>
    </message>
    <message>
        <source>Disonnect the external 5V supply.</source>
        <translation>Externe 5-V-Versorgung trennen.</translation>
    </message>
    <message>
        <source>Connect the external 5V supply.</source>
        <translation>Externe 5-V-Versorgung anschließen.</translation>
    </message>
    <message>
        <source>Connect supply + output to all 4 channel inputs.</source>
        <translation>Versorgungsausgang + mit allen 4 Kanaleingängen verbinden.</translation>
    </message>
    <message>
        <source>Connect the external 5V supply. Remove any connections from the supply output.</source>
        <translation>Externe 5-V-Versorgung anschließen. Alle Verbindungen vom Versorgungsausgang entfernen.</translation>
    </message>
    <message>
        <source>Measure external 5V</source>
        <translation>Externe 5 V messen</translation>
    </message>
    <message>
        <source>Ext 5V</source>
        <translation>Ext. 5 V</translation>
    </message>
    <message>
        <source>Measure supply output</source>
        <translation>Versorgungsausgang messen</translation>
    </message>
    <message>
        <source>Supply output</source>
        <translation>Versorgungsausgang</translation>
    </message>
    <message>
        <source>Connect supply + output to all 2 channel + inputs.
Connect supply - output to all 2 channel - inputs.</source>
        <translation>Versorgungsausgang + mit beiden Kanaleingängen + verbinden.
Versorgungsausgang - mit beiden Kanaleingängen - verbinden.</translation>
    </message>
    <message>
        <source>The raw average %1 of type %2 is too large for a zero offset.</source>
        <translation>Der Rohmittelwert %1 der Art %2 ist zu groß für einen Nullpunkt.</translation>
    </message>
    <message>
        <source>No scale factor for type %1: raw average %2, zero offset %3, reference %4.</source>
        <translation>Kein Skalierungsfaktor für Art %1: Rohmittelwert %2, Nullpunkt %3, Referenz %4.</translation>
    </message>
</context>
<context>
    <name>VYRColourWidget</name>
    <message>
        <source>Select colour</source>
        <translation>Farbe wählen</translation>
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
        <translation>Gerät ist nicht verbunden</translation>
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
    <name>VYRDeviceCombo</name>
    <message>
        <source>(Connected)</source>
        <translation>(Verbunden)</translation>
    </message>
</context>
<context>
    <name>VYRDevicePanel</name>
    <message>
        <source>No devices available</source>
        <translation>Keine Geräte verfügbar</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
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
        <source>Connecting a device</source>
        <translation>Das Verbinden eines Geräts</translation>
    </message>
    <message>
        <source>Programs tab</source>
        <translation>Reiter „Programme“</translation>
    </message>
</context>
<context>
    <name>VYRDutControls</name>
    <message>
        <source>Instruction</source>
        <translation>Anweisung</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>Spannung</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>Beide</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Strom</translation>
    </message>
    <message>
        <source>Bipolar</source>
        <translation>Bipolar</translation>
    </message>
    <message>
        <source>Modulated</source>
        <translation>Moduliert</translation>
    </message>
    <message>
        <source>Dwell</source>
        <translation>Verweilen</translation>
    </message>
    <message>
        <source>Output mode</source>
        <translation>Ausgangsmodus</translation>
    </message>
    <message>
        <source>Duration [s]</source>
        <translation>Dauer [s]</translation>
    </message>
    <message>
        <source>Frequency [Hz]</source>
        <translation>Frequenz [Hz]</translation>
    </message>
    <message>
        <source>DUT actions</source>
        <translation>DUT-Aktionen</translation>
    </message>
    <message>
        <source>Play program</source>
        <translation>Programm abspielen</translation>
    </message>
    <message>
        <source>Continuity</source>
        <translation>Durchgang</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Bright</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Dim</source>
        <translation>Gedimmt</translation>
    </message>
</context>
<context>
    <name>VYRInstrumentSelector</name>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
</context>
<context>
    <name>VYRInterruptedUpload</name>
    <message>
        <source>%1: upload interrupted after %2 of %3 pages — the program table is incomplete; upload again</source>
        <translation>%1: Hochladen nach %2 von %3 Seiten unterbrochen — die Programmtabelle ist unvollständig; bitte erneut hochladen</translation>
    </message>
    <message>
        <source>%1: upload interrupted after %2 of %3 pages — the UI table is incomplete; upload again</source>
        <translation>%1: Hochladen nach %2 von %3 Seiten unterbrochen — die Oberflächentabelle ist unvollständig; bitte erneut hochladen</translation>
    </message>
</context>
<context>
    <name>VYRMainWindow</name>
    <message>
        <source>Programs</source>
        <translation>Programme</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
</context>
<context>
    <name>VYRManualTestPlots</name>
    <message>
        <source>Waveform</source>
        <translation>Signalform</translation>
    </message>
    <message>
        <source>Time [ms]</source>
        <translation>Zeit [ms]</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frequenz</translation>
    </message>
    <message>
        <source>Cycle</source>
        <translation>Periode</translation>
    </message>
    <message>
        <source>Frequency [Hz]</source>
        <translation>Frequenz [Hz]</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>Ripple</source>
        <translation>Welligkeit</translation>
    </message>
    <message>
        <source>Ripple [kHz]</source>
        <translation>Welligkeit [kHz]</translation>
    </message>
    <message>
        <source>kHz</source>
        <translation>kHz</translation>
    </message>
    <message>
        <source>[V]/[A]/[mA]/[kHz]</source>
        <translation>[V]/[A]/[mA]/[kHz]</translation>
    </message>
    <message>
        <source>Avg</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>SqrMin</source>
        <translation>SqrMin</translation>
    </message>
    <message>
        <source>SqrMax</source>
        <translation>SqrMax</translation>
    </message>
</context>
<context>
    <name>VYRManualTestStatus</name>
    <message>
        <source>Test state:</source>
        <translation>Testzustand:</translation>
    </message>
    <message>
        <source>Battery voltage [V]</source>
        <translation>Batteriespannung [V]</translation>
    </message>
    <message>
        <source>Player state:</source>
        <translation>Abspielzustand:</translation>
    </message>
    <message>
        <source>Remaining player time [s]:</source>
        <translation>Verbleibende Abspielzeit [s]:</translation>
    </message>
    <message>
        <source>Target output [Hz]</source>
        <translation>Sollausgang [Hz]</translation>
    </message>
    <message>
        <source>Target output [V]:</source>
        <translation>Sollausgang [V]:</translation>
    </message>
    <message>
        <source>Measured output [mA]:</source>
        <translation>Gemessener Ausgang [mA]:</translation>
    </message>
    <message>
        <source>Output shorted:</source>
        <translation>Ausgang kurzgeschlossen:</translation>
    </message>
    <message>
        <source>Output mode:</source>
        <translation>Ausgangsmodus:</translation>
    </message>
    <message>
        <source>Output flags:</source>
        <translation>Ausgangsoptionen:</translation>
    </message>
    <message>
        <source>Backlight:</source>
        <translation>Hintergrundbeleuchtung:</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>External 5V supply [V]</source>
        <translation>Externe 5-V-Versorgung [V]</translation>
    </message>
    <message>
        <source>DUT supply on</source>
        <translation>DUT-Versorgung ein</translation>
    </message>
    <message>
        <source>DUT I-limit</source>
        <translation>DUT I-Begrenzung</translation>
    </message>
    <message>
        <source>DUT supply [V]:</source>
        <translation>DUT-Versorgung [V]:</translation>
    </message>
    <message>
        <source>DUT current [mA]:</source>
        <translation>DUT-Strom [mA]:</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
</context>
<context>
    <name>VYRManualTestTab</name>
    <message>
        <source>VYR devices</source>
        <translation>VYR-Geräte</translation>
    </message>
    <message>
        <source>Test stations</source>
        <translation>Teststationen</translation>
    </message>
    <message>
        <source>DUT</source>
        <translation>DUT</translation>
    </message>
    <message>
        <source>Test station</source>
        <translation>Teststation</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Play program</source>
        <translation>Programm abspielen</translation>
    </message>
    <message>
        <source>Continuity</source>
        <translation>Durchgang</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Bright</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Dim</source>
        <translation>Gedimmt</translation>
    </message>
    <message>
        <source>Measure waveform</source>
        <translation>Signalform messen</translation>
    </message>
    <message>
        <source>Measure frequency</source>
        <translation>Frequenz messen</translation>
    </message>
    <message>
        <source>Measure raw averages</source>
        <translation>Rohmittelwerte messen</translation>
    </message>
    <message>
        <source>Measure ripple</source>
        <translation>Welligkeit messen</translation>
    </message>
    <message>
        <source>Update supply</source>
        <translation>Versorgung setzen</translation>
    </message>
    <message>
        <source>Supply on</source>
        <translation>Versorgung ein</translation>
    </message>
    <message>
        <source>Supply off</source>
        <translation>Versorgung aus</translation>
    </message>
    <message>
        <source>Update load</source>
        <translation>Last setzen</translation>
    </message>
    <message>
        <source>Load off</source>
        <translation>Last aus</translation>
    </message>
    <message>
        <source>CH2 Ron</source>
        <translation>CH2 Rein</translation>
    </message>
    <message>
        <source>CH2 Roff</source>
        <translation>CH2 Raus</translation>
    </message>
    <message>
        <source>CH2 DIVon</source>
        <translation>CH2 DIVein</translation>
    </message>
    <message>
        <source>CH2 DIVoff</source>
        <translation>CH2 DIVaus</translation>
    </message>
    <message>
        <source>Cal Gain</source>
        <translation>Kal. Verstärkung</translation>
    </message>
    <message>
        <source>Cal Zero</source>
        <translation>Kal. Nullpunkt</translation>
    </message>
    <message>
        <source>Calibration cancelled: nothing was written to the test station.</source>
        <translation>Kalibrierung abgebrochen: nichts wurde in die Teststation geschrieben.</translation>
    </message>
    <message>
        <source>Calibration failed: nothing was written to the test station.
%1</source>
        <translation>Kalibrierung fehlgeschlagen: nichts wurde in die Teststation geschrieben.
%1</translation>
    </message>
    <message>
        <source>Manual Test tab</source>
        <translation>Reiter „Manual Test“</translation>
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
    <name>VYRProgramEditBox</name>
    <message>
        <source>Custom treatments</source>
        <translation>Eigene Programme</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>My program</source>
        <translation>Mein Programm</translation>
    </message>
    <message>
        <source>Changing programs</source>
        <translation>Das Ändern von Programmen</translation>
    </message>
</context>
<context>
    <name>VYRProgramListBar</name>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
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
        <source>Clearing the list</source>
        <translation>Das Leeren der Liste</translation>
    </message>
    <message>
        <source>Load error</source>
        <translation>Ladefehler</translation>
    </message>
    <message>
        <source>Loading a list</source>
        <translation>Das Laden einer Liste</translation>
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
        <source>Load</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>%1 programs were loaded. These lines of the list give no program and were left out:</source>
        <translation>%1 Programme wurden geladen. Diese Zeilen der Liste ergeben kein Programm und wurden ausgelassen:</translation>
    </message>
</context>
<context>
    <name>VYRProgramTable</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
</context>
<context>
    <name>VYRProgramText</name>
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
</context>
<context>
    <name>VYRProgramVerifier</name>
    <message>
        <source>Program uploads not supported for connected device.</source>
        <translation>Das verbundene Gerät unterstützt das Hochladen von Programmen nicht.</translation>
    </message>
    <message>
        <source>The two reads of the program table differ at page %1, byte %2 (table offset %3): %4, then %5</source>
        <translation>Die beiden Lesevorgänge der Programmtabelle unterscheiden sich auf Seite %1, Byte %2 (Tabellenposition %3): %4, dann %5</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>nichts</translation>
    </message>
    <message>
        <source>The two reads of the program table differ in length: %1 and %2 pages</source>
        <translation>Die beiden Lesevorgänge der Programmtabelle sind verschieden lang: %1 und %2 Seiten</translation>
    </message>
</context>
<context>
    <name>VYRResultsFilterBar</name>
    <message>
        <source>Since</source>
        <translation>Seit</translation>
    </message>
    <message>
        <source>Until</source>
        <translation>Bis</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Export CSV…</source>
        <translation>CSV exportieren…</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Test station</source>
        <translation>Teststation</translation>
    </message>
    <message>
        <source>All outcomes</source>
        <translation>Alle Ergebnisse</translation>
    </message>
</context>
<context>
    <name>VYRResultsMeasurementView</name>
    <message>
        <source>Histogram</source>
        <translation>Histogramm</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation>Läufe</translation>
    </message>
    <message>
        <source>Run chart</source>
        <translation>Verlaufsdiagramm</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Messung</translation>
    </message>
    <message>
        <source>tight</source>
        <translation>eng</translation>
    </message>
    <message>
        <source>tolerant</source>
        <translation>tolerant</translation>
    </message>
    <message>
        <source>No values of %1 in the runs found.</source>
        <translation>Keine Werte von %1 in den gefundenen Läufen.</translation>
    </message>
    <message>
        <source>%1 values: mean %2, standard deviation %3, min %4, max %5 %6; Cpk %7</source>
        <translation>%1 Werte: Mittelwert %2, Standardabweichung %3, Min. %4, Max. %5 %6; Cpk %7</translation>
    </message>
</context>
<context>
    <name>VYRResultsRunModel</name>
    <message>
        <source>Started</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Bediener</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Prüfung</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <source>Duration [s]</source>
        <translation>Dauer [s]</translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation>Warnungen</translation>
    </message>
</context>
<context>
    <name>VYRResultsTab</name>
    <message>
        <source>The results store cannot be opened: %1</source>
        <translation>Der Ergebnisspeicher kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>The newest %1 runs found are shown; narrow the search to see older ones.</source>
        <translation>Die neuesten %1 gefundenen Läufe werden gezeigt; grenzen Sie die Suche ein, um ältere zu sehen.</translation>
    </message>
    <message>
        <source>Runs found: %1</source>
        <translation>Gefundene Läufe: %1</translation>
    </message>
    <message>
        <source>Export runs</source>
        <translation>Läufe exportieren</translation>
    </message>
    <message>
        <source>CSV file (*.csv)</source>
        <translation>CSV-Datei (*.csv)</translation>
    </message>
    <message>
        <source>Cannot write %1:
%2</source>
        <translation>%1 kann nicht geschrieben werden:
%2</translation>
    </message>
</context>
<context>
    <name>VYRResultsTodayLine</name>
    <message>
        <source>Today: no figures, the results store cannot be read: %1</source>
        <translation>Heute: keine Zahlen, der Ergebnisspeicher kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Today: %1 tested, %2 passed, first-pass yield %3 %</source>
        <translation>Heute: %1 geprüft, %2 bestanden, Erstdurchlaufquote %3 %</translation>
    </message>
    <message>
        <source>When test station %1 was last calibrated is not known: calibrate it in the Manual Test tab (Cal Zeros, then Cal Gains) before testing.</source>
        <translation>Wann Teststation %1 zuletzt kalibriert wurde, ist nicht bekannt: Kalibrieren Sie sie vor dem Prüfen im Reiter „Manual Test“ (Cal Zeros, dann Cal Gains).</translation>
    </message>
    <message>
        <source>Test station %1 was last calibrated on %2, more than %3 days ago: calibrate it in the Manual Test tab (Cal Zeros, then Cal Gains) before testing.</source>
        <translation>Teststation %1 wurde zuletzt am %2 kalibriert, vor mehr als %3 Tagen: Kalibrieren Sie sie vor dem Prüfen im Reiter „Manual Test“ (Cal Zeros, dann Cal Gains).</translation>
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
    <name>VYRStationControls</name>
    <message>
        <source>Waveform</source>
        <translation>Signalform</translation>
    </message>
    <message>
        <source>1 kS/s</source>
        <translation>1 kS/s</translation>
    </message>
    <message>
        <source>5 kS/s</source>
        <translation>5 kS/s</translation>
    </message>
    <message>
        <source>10 kS/s</source>
        <translation>10 kS/s</translation>
    </message>
    <message>
        <source>50 kS/s</source>
        <translation>50 kS/s</translation>
    </message>
    <message>
        <source>100 kS/s</source>
        <translation>100 kS/s</translation>
    </message>
    <message>
        <source>Measure waveform</source>
        <translation>Signalform messen</translation>
    </message>
    <message>
        <source>Measure ripple</source>
        <translation>Welligkeit messen</translation>
    </message>
    <message>
        <source>Measurement type</source>
        <translation>Messart</translation>
    </message>
    <message>
        <source>Sample rate</source>
        <translation>Abtastrate</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frequenz</translation>
    </message>
    <message>
        <source>CH1-V</source>
        <translation>CH1-V</translation>
    </message>
    <message>
        <source>CH2-V</source>
        <translation>CH2-V</translation>
    </message>
    <message>
        <source>CH2-I</source>
        <translation>CH2-I</translation>
    </message>
    <message>
        <source>&gt; 400 Hz</source>
        <translation>&gt; 400 Hz</translation>
    </message>
    <message>
        <source>&gt; 200 Hz</source>
        <translation>&gt; 200 Hz</translation>
    </message>
    <message>
        <source>&gt; 100 Hz</source>
        <translation>&gt; 100 Hz</translation>
    </message>
    <message>
        <source>&gt; 50 Hz</source>
        <translation>&gt; 50 Hz</translation>
    </message>
    <message>
        <source>&gt; 2 Hz</source>
        <translation>&gt; 2 Hz</translation>
    </message>
    <message>
        <source>Measure frequency</source>
        <translation>Frequenz messen</translation>
    </message>
    <message>
        <source>Measure raw averages</source>
        <translation>Rohmittelwerte messen</translation>
    </message>
    <message>
        <source>Frequency type</source>
        <translation>Frequenzart</translation>
    </message>
    <message>
        <source>Frequency range</source>
        <translation>Frequenzbereich</translation>
    </message>
    <message>
        <source>Supply</source>
        <translation>Versorgung</translation>
    </message>
    <message>
        <source>Update supply</source>
        <translation>Versorgung setzen</translation>
    </message>
    <message>
        <source>Supply on</source>
        <translation>Versorgung ein</translation>
    </message>
    <message>
        <source>Supply off</source>
        <translation>Versorgung aus</translation>
    </message>
    <message>
        <source>Supply [V]</source>
        <translation>Versorgung [V]</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>Update load</source>
        <translation>Last setzen</translation>
    </message>
    <message>
        <source>Load off</source>
        <translation>Last aus</translation>
    </message>
    <message>
        <source>Dynamic load [Ohm]</source>
        <translation>Dynamische Last [Ohm]</translation>
    </message>
    <message>
        <source>Channel 2</source>
        <translation>Kanal 2</translation>
    </message>
    <message>
        <source>CH2 Ron</source>
        <translation>CH2 Rein</translation>
    </message>
    <message>
        <source>CH2 Roff</source>
        <translation>CH2 Raus</translation>
    </message>
    <message>
        <source>CH2 DIVon</source>
        <translation>CH2 DIVein</translation>
    </message>
    <message>
        <source>CH2 DIVoff</source>
        <translation>CH2 DIVaus</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Kalibrierung</translation>
    </message>
    <message>
        <source>Cal Zeros</source>
        <translation>Kal. Nullpunkte</translation>
    </message>
    <message>
        <source>Cal Gains</source>
        <translation>Kal. Verstärkungen</translation>
    </message>
</context>
<context>
    <name>VYRStyleFile</name>
    <message>
        <source>The style file %1 is incomplete: %2 of %3 bytes</source>
        <translation>Die Stildatei %1 ist unvollständig: %2 von %3 Bytes</translation>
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
        <source>Program info</source>
        <translation>Programminfo</translation>
    </message>
    <message>
        <source>Filter by name</source>
        <translation>Nach Namen filtern</translation>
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
<context>
    <name>VYRTestRun</name>
    <message>
        <source>test run</source>
        <translation>Testlauf</translation>
    </message>
</context>
<context>
    <name>VYRTestStation</name>
    <message>
        <source>Device is not connected</source>
        <translation>Gerät ist nicht verbunden</translation>
    </message>
    <message>
        <source>Busy streaming</source>
        <translation>Messdaten werden übertragen</translation>
    </message>
    <message>
        <source>Waveform measurement timeout</source>
        <translation>Zeitüberschreitung bei der Messung</translation>
    </message>
</context>
<context>
    <name>VYRTestStationCommRequest</name>
    <message>
        <source>Invalid frequency measurement type</source>
        <translation>Ungültiger Typ für die Frequenzmessung</translation>
    </message>
</context>
<context>
    <name>VYRTransferBox</name>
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
        <source>%1 programs written to %2</source>
        <translation>%1 Programme in %2 geschrieben</translation>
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
        <source>Downloading programs</source>
        <translation>Das Herunterladen von Programmen</translation>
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
    <message>
        <source>%1 programs read from %2</source>
        <translation>%1 Programme aus %2 gelesen</translation>
    </message>
    <message>
        <source>These program names cannot be saved in a list file as they are and were changed:</source>
        <translation>Diese Programmnamen lassen sich so nicht in einer Listendatei speichern und wurden geändert:</translation>
    </message>
    <message>
        <source>Read twice</source>
        <translation>Zweimal lesen</translation>
    </message>
    <message>
        <source>Download: read the program table twice and compare the reads.</source>
        <translation>Herunterladen: die Programmtabelle zweimal lesen und die Lesevorgänge vergleichen.</translation>
    </message>
    <message>
        <source>
%1 programs that could be read were added.</source>
        <translation>
%1 lesbare Programme wurden übernommen.</translation>
    </message>
</context>
<context>
    <name>VYRUIConfigurationWidget</name>
    <message>
        <source>Styling</source>
        <translation>Gestaltung</translation>
    </message>
    <message>
        <source>Save style.</source>
        <translation>Stil speichern.</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Splash screen</source>
        <translation>Startbild</translation>
    </message>
    <message>
        <source>Icons</source>
        <translation>Symbole</translation>
    </message>
    <message>
        <source>Saving style</source>
        <translation>Stil speichern</translation>
    </message>
</context>
<context>
    <name>VYRUiTab</name>
    <message>
        <source>Configure interfaces.</source>
        <translation>Oberflächen konfigurieren.</translation>
    </message>
    <message>
        <source>Major firmware version</source>
        <translation>Firmware-Hauptversion</translation>
    </message>
    <message>
        <source>Config error</source>
        <translation>Konfigurationsfehler</translation>
    </message>
</context>
<context>
    <name>VYST</name>
    <message>
        <source>CH1 Voltage [V]</source>
        <translation>CH1 Spannung [V]</translation>
    </message>
    <message>
        <source>CH2 Voltage [V]</source>
        <translation>CH2 Spannung [V]</translation>
    </message>
    <message>
        <source>CH2 Current [mA]</source>
        <translation>CH2 Strom [mA]</translation>
    </message>
    <message>
        <source>DUT Voltage [V]</source>
        <translation>DUT Spannung [V]</translation>
    </message>
    <message>
        <source>DUT Current [A]</source>
        <translation>DUT Strom [A]</translation>
    </message>
    <message>
        <source>Charge Voltage [V]</source>
        <translation>Ladespannung [V]</translation>
    </message>
    <message>
        <source>External 5V [V]</source>
        <translation>Externe 5V [V]</translation>
    </message>
    <message>
        <source>Undefined</source>
        <translation>Undefiniert</translation>
    </message>
</context>
</TS>
