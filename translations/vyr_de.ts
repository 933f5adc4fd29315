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
    <message>
        <source>Saved to %1</source>
        <translation>Gespeichert unter %1</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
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
    <name>VYRAutoTestPairing</name>
    <message>
        <source>%1 is not the serial number of a unit with a production test.</source>
        <translation>%1 ist keine Seriennummer eines Geräts mit Produktionstest.</translation>
    </message>
    <message>
        <source>%1 is a %2: there is no production test for this model.</source>
        <translation>%1 ist ein %2: Für dieses Modell gibt es keinen Produktionstest.</translation>
    </message>
    <message>
        <source>%1 is already being tested at test station %2.</source>
        <translation>%1 wird bereits an Teststation %2 geprüft.</translation>
    </message>
    <message>
        <source>%1 is not attached: plug the unit in, then scan it again.</source>
        <translation>%1 ist nicht angeschlossen: Schließen Sie das Gerät an und scannen Sie es erneut.</translation>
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
    <message>
        <source>Saving the report…</source>
        <translation>Der Bericht wird gespeichert…</translation>
    </message>
</context>
<context>
    <name>VYRAutoTestSlot</name>
    <message>
        <source>Auto Test tab</source>
        <translation>Reiter „Auto Test“</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Scan the unit&apos;s serial number</source>
        <translation>Seriennummer des Geräts scannen</translation>
    </message>
    <message>
        <source>No test station</source>
        <translation>Keine Teststation</translation>
    </message>
    <message>
        <source>%1 (not connected)</source>
        <translation>%1 (nicht verbunden)</translation>
    </message>
    <message>
        <source>Scan a unit</source>
        <translation>Gerät scannen</translation>
    </message>
    <message>
        <source>Connect a test station</source>
        <translation>Teststation verbinden</translation>
    </message>
    <message>
        <source>Stopping: the unit leaves its test mode and the supply is switched off</source>
        <translation>Wird gestoppt: Das Gerät verlässt seinen Testmodus, und die Versorgung wird abgeschaltet</translation>
    </message>
    <message>
        <source>Check %1 of %2, %3 s</source>
        <translation>Prüfung %1 von %2, %3 s</translation>
    </message>
    <message>
        <source>Check %1, %2 s</source>
        <translation>Prüfung %1, %2 s</translation>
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
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Test stations</source>
        <translation>Teststationen</translation>
    </message>
    <message>
        <source>VYR devices</source>
        <translation>VYR-Geräte</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Bediener</translation>
    </message>
    <message>
        <source>Test station is busy with a test run!</source>
        <translation>Die Teststation ist mit einem Testlauf beschäftigt!</translation>
    </message>
    <message>
        <source>Error connecting</source>
        <translation>Fehler beim Verbinden</translation>
    </message>
    <message>
        <source>Connect all</source>
        <translation>Alle verbinden</translation>
    </message>
    <message>
        <source>At most %1 test stations can be connected at once.</source>
        <translation>Es können höchstens %1 Teststationen gleichzeitig verbunden sein.</translation>
    </message>
    <message>
        <source>Connect a test station to this slot first.</source>
        <translation>Verbinden Sie zuerst eine Teststation mit diesem Platz.</translation>
    </message>
    <message>
        <source>This slot is still testing %1: wait for its verdict or press Stop.</source>
        <translation>Dieser Platz prüft noch %1: Warten Sie auf das Ergebnis oder drücken Sie „Stopp“.</translation>
    </message>
</context>
<context>
    <name>VYRBackgroundStation</name>
    <message>
        <source>Switching the supply on…</source>
        <translation>Versorgung wird eingeschaltet…</translation>
    </message>
    <message>
        <source>Switching the supply off…</source>
        <translation>Versorgung wird ausgeschaltet…</translation>
    </message>
    <message>
        <source>Setting the supply…</source>
        <translation>Versorgung wird eingestellt…</translation>
    </message>
    <message>
        <source>Switching CH2…</source>
        <translation>CH2 wird umgeschaltet…</translation>
    </message>
    <message>
        <source>Measuring the raw averages…</source>
        <translation>Rohmittelwerte werden gemessen…</translation>
    </message>
    <message>
        <source>Writing the calibration to the test station…</source>
        <translation>Kalibrierung wird in die Teststation geschrieben…</translation>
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
    <message>
        <source>No style folder is chosen for %1 firmware %2: choose one on the &quot;%1&quot; tab with &quot;Major firmware version&quot; %2, then start again.</source>
        <translation>Für %1 Firmware %2 ist kein Stilordner gewählt: Wählen Sie einen auf der Registerkarte „%1“ bei „Major firmware version“ %2 und starten Sie erneut.</translation>
    </message>
    <message>
        <source>The style folder &quot;%1&quot; of %2 firmware %3 holds no style file &quot;%4&quot;: choose another folder or save the style there on the &quot;%2&quot; tab.</source>
        <translation>Der Stilordner „%1“ von %2 Firmware %3 enthält keine Stildatei „%4“: Wählen Sie einen anderen Ordner oder speichern Sie den Stil dort auf der Registerkarte „%2“.</translation>
    </message>
    <message>
        <source>The style file &quot;%1&quot; of %2 firmware %3 is unreadable or invalid (%4): save the style again on the &quot;%2&quot; tab or choose another folder.</source>
        <translation>Die Stildatei „%1“ von %2 Firmware %3 ist unlesbar oder ungültig (%4): Speichern Sie den Stil erneut auf der Registerkarte „%2“ oder wählen Sie einen anderen Ordner.</translation>
    </message>
</context>
<context>
    <name>VYRBatchTab</name>
    <message>
        <source>Starting ...</source>
        <translation>Start ...</translation>
    </message>
</context>
<context>
    <name>VYRBatchUIDevice</name>
    <message>
        <source>Programs written; GUI failed: %1</source>
        <translation>Programme geschrieben; Oberfläche fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Completed: programs written</source>
        <translation>Abgeschlossen: Programme geschrieben</translation>
    </message>
    <message>
        <source>Completed: GUI written</source>
        <translation>Abgeschlossen: Oberfläche geschrieben</translation>
    </message>
    <message>
        <source>Completed: programs and GUI written</source>
        <translation>Abgeschlossen: Programme und Oberfläche geschrieben</translation>
    </message>
    <message>
        <source>unknown model</source>
        <translation>unbekanntes Modell</translation>
    </message>
    <message>
        <source>Failed at %p%</source>
        <translation>Fehlgeschlagen bei %p%</translation>
    </message>
    <message>
        <source>%1   %2   firmware %3</source>
        <translation>%1   %2   Firmware %3</translation>
    </message>
    <message>
        <source>Bootloader: %1</source>
        <translation>Bootloader: %1</translation>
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
        <source>The station&apos;s supply is now Off: press &quot;Supply on&quot; to switch it on again.</source>
        <translation>Die Versorgung der Teststation ist jetzt aus: Mit „Supply on“ schalten Sie sie wieder ein.</translation>
    </message>
    <message>
        <source>The station&apos;s supply is now On.</source>
        <translation>Die Versorgung der Teststation ist jetzt an.</translation>
    </message>
    <message>
        <source>Write these zero offsets into the test station?</source>
        <translation>Diese Nullpunkte in die Teststation schreiben?</translation>
    </message>
    <message>
        <source>Write these scale factors into the test station?</source>
        <translation>Diese Skalierungsfaktoren in die Teststation schreiben?</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keiner</translation>
    </message>
    <message>
        <source>
#%1 %2: %3 (was %4)</source>
        <translation>
#%1 %2: %3 (bisher %4)</translation>
    </message>
    <message>
        <source>Disconnect the external 5 V supply from the test station, then run Cal Zeros again.</source>
        <translation>Trennen Sie die externe 5-V-Versorgung von der Teststation und starten Sie die Nullpunkt-Kalibrierung erneut.</translation>
    </message>
    <message>
        <source>Remove every connection from the supply output, then run Cal Zeros again.</source>
        <translation>Entfernen Sie alle Verbindungen vom Versorgungsausgang und starten Sie die Nullpunkt-Kalibrierung erneut.</translation>
    </message>
    <message>
        <source>Take the device under test out of the fixture and remove any load from the supply output, then run Cal Zeros again.</source>
        <translation>Nehmen Sie den Prüfling aus der Aufnahme, entfernen Sie jede Last vom Versorgungsausgang und starten Sie die Nullpunkt-Kalibrierung erneut.</translation>
    </message>
    <message>
        <source>Connect the supply + output to all 4 channel inputs, then run Cal Zeros again.</source>
        <translation>Verbinden Sie den Versorgungsausgang + mit allen 4 Kanaleingängen und starten Sie die Nullpunkt-Kalibrierung erneut.</translation>
    </message>
    <message>
        <source>The raw average %1 of %2 (type %3) is too large for a zero offset (-128 to 127).
%4</source>
        <translation>Der Rohmittelwert %1 von %2 (Typ %3) ist zu groß für einen Nullpunkt (-128 bis 127).
%4</translation>
    </message>
    <message>
        <source>No scale factor for %1 (type %2): raw average %3, zero offset %4, reference %5.
Check the readings typed in and the connections asked for, then run Cal Gains again.</source>
        <translation>Kein Skalierungsfaktor für %1 (Typ %2): Rohmittelwert %3, Nullpunkt %4, Referenz %5.
Prüfen Sie die eingegebenen Messwerte und die verlangten Verbindungen und starten Sie die Verstärkungs-Kalibrierung erneut.</translation>
    </message>
</context>
<context>
    <name>VYRCalibrationPrompter</name>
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
    <message>
        <source>The device &quot;Connect&quot; connects</source>
        <translation>Das Gerät, das „Verbinden“ verbindet</translation>
    </message>
    <message>
        <source>Connecting %1…</source>
        <translation>%1 wird verbunden…</translation>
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
    <message>
        <source>No device connected</source>
        <translation>Kein Gerät verbunden</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Stop the running tests and quit?</source>
        <translation>Die laufenden Tests stoppen und beenden?</translation>
    </message>
    <message>
        <source>Connected: %1</source>
        <translation>Verbunden: %1</translation>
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
        <source>Manual Test tab</source>
        <translation>Reiter „Manual Test“</translation>
    </message>
    <message>
        <source>Connecting %1…</source>
        <translation>%1 wird verbunden…</translation>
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
    <message>
        <source>Program &quot;%1&quot; added</source>
        <translation>Programm „%1“ hinzugefügt</translation>
    </message>
    <message>
        <source>Program &quot;%1&quot; changed</source>
        <translation>Programm „%1“ geändert</translation>
    </message>
    <message>
        <source>Delete the program &quot;%1&quot; with its %2 entries?
This cannot be undone.</source>
        <translation>Das Programm „%1“ mit seinen %2 Einträgen löschen?
Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
        <source>Program &quot;%1&quot; deleted</source>
        <translation>Programm „%1“ gelöscht</translation>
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
    <message>
        <source>Remove all %1 programs from the list?
This cannot be undone.</source>
        <translation>Alle %1 Programme aus der Liste entfernen?
Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
        <source>List cleared: %1 programs removed</source>
        <translation>Liste geleert: %1 Programme entfernt</translation>
    </message>
    <message>
        <source>Replace list</source>
        <translation>Liste ersetzen</translation>
    </message>
    <message>
        <source>%1 replaces the list. %2 of its %3 programs are not in it and will be lost.
Save them with &quot;Save to file&quot; first, or press Cancel to keep the list.</source>
        <translation>%1 ersetzt die Liste. %2 ihrer %3 Programme sind darin nicht enthalten und gehen verloren.
Speichern Sie sie zuerst mit „In Datei speichern“, oder behalten Sie die Liste mit „Abbrechen“.</translation>
    </message>
    <message>
        <source>%1 loaded: %2 programs</source>
        <translation>%1 geladen: %2 Programme</translation>
    </message>
    <message>
        <source>%1 added: %2 programs, %3 in the list</source>
        <translation>%1 hinzugefügt: %2 Programme, %3 in der Liste</translation>
    </message>
    <message>
        <source>The extended list</source>
        <translation>Die erweiterte Liste</translation>
    </message>
    <message>
        <source>The standard list</source>
        <translation>Die Standardliste</translation>
    </message>
    <message>
        <source>programs</source>
        <translation>programme</translation>
    </message>
    <message>
        <source>%1 programs saved to %2</source>
        <translation>%1 Programme gespeichert in %2</translation>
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
    <name>VYRStyleFolderRow</name>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen ...</translation>
    </message>
    <message>
        <source>Choose the style folder</source>
        <translation>Stilordner wählen</translation>
    </message>
    <message>
        <source>firmware %1</source>
        <translation>Firmware %1</translation>
    </message>
    <message>
        <source>This folder is used for devices with major firmware version %1 only.</source>
        <translation>Dieser Ordner gilt nur für Geräte mit Firmware-Hauptversion %1.</translation>
    </message>
    <message>
        <source>%1   (used for firmware %2)</source>
        <translation>%1   (verwendet für Firmware %2)</translation>
    </message>
    <message>
        <source>Style folder for firmware %1</source>
        <translation>Stilordner für Firmware %1</translation>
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
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>The list holds %1 programs with changes that are not saved in a file.
Quit and lose them? (Cancel, then &quot;Save to file&quot;, keeps them.)</source>
        <translation>Die Liste enthält %1 Programme mit Änderungen, die in keiner Datei gespeichert sind.
Beenden und sie verlieren? („Abbrechen“ und dann „In Datei speichern“ behält sie.)</translation>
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
    <message>
        <source>Continuity current</source>
        <translation>Durchgangsstrom</translation>
    </message>
    <message>
        <source>Current ripple</source>
        <translation>Stromwelligkeit</translation>
    </message>
    <message>
        <source>CH1 Unipolar Min</source>
        <translation>CH1 unipolar Min</translation>
    </message>
    <message>
        <source>CH2 Unipolar Min</source>
        <translation>CH2 unipolar Min</translation>
    </message>
    <message>
        <source>CH1 Unipolar Max</source>
        <translation>CH1 unipolar Max</translation>
    </message>
    <message>
        <source>CH2 Unipolar Max</source>
        <translation>CH2 unipolar Max</translation>
    </message>
    <message>
        <source>CH1 Bipolar Min</source>
        <translation>CH1 bipolar Min</translation>
    </message>
    <message>
        <source>CH2 Bipolar Min</source>
        <translation>CH2 bipolar Min</translation>
    </message>
    <message>
        <source>CH1 Bipolar Max</source>
        <translation>CH1 bipolar Max</translation>
    </message>
    <message>
        <source>CH2 Bipolar Max</source>
        <translation>CH2 bipolar Max</translation>
    </message>
    <message>
        <source>CH1 Modulated</source>
        <translation>CH1 moduliert</translation>
    </message>
    <message>
        <source>CH2 Modulated</source>
        <translation>CH2 moduliert</translation>
    </message>
    <message>
        <source>CH2 I-Normal</source>
        <translation>CH2 I-normal</translation>
    </message>
    <message>
        <source>CH2 I-Modulated</source>
        <translation>CH2 I-moduliert</translation>
    </message>
    <message>
        <source>Voltage [V]</source>
        <translation>Spannung [V]</translation>
    </message>
    <message>
        <source>Time [s]</source>
        <translation>Zeit [s]</translation>
    </message>
    <message>
        <source>Current [mA]</source>
        <translation>Strom [mA]</translation>
    </message>
    <message>
        <source>Frequency [kHz]</source>
        <translation>Frequenz [kHz]</translation>
    </message>
    <message>
        <source>Cycle</source>
        <translation>Periode</translation>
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
    <message>
        <source>Write the %1 programs of the list into %2?
The programs now on the device are replaced.</source>
        <translation>Die %1 Programme der Liste in %2 schreiben?
Die Programme, die jetzt auf dem Gerät sind, werden ersetzt.</translation>
    </message>
    <message>
        <source>The program list is empty: load one with &quot;Extended list&quot;, &quot;Standard list&quot; or &quot;Import list&quot;, or create a program with &quot;Add&quot;.</source>
        <translation>Die Programmliste ist leer: Laden Sie eine mit „Erweiterte Liste“, „Standardliste“ oder „Liste importieren“, oder legen Sie mit „Hinzufügen“ ein Programm an.</translation>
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
    <message>
        <source>Style folder</source>
        <translation>Stilordner</translation>
    </message>
    <message>
        <source>The colour and font changes for firmware %1 are not saved.
Load the style of &quot;%2&quot; and lose them? (Cancel keeps them; the disk button saves them.)</source>
        <translation>Die Farb- und Schriftänderungen für Firmware %1 sind nicht gespeichert.
Den Stil aus „%2“ laden und sie verlieren? („Abbrechen“ behält sie; die Diskettentaste speichert sie.)</translation>
    </message>
    <message>
        <source>Saved %1 at %2</source>
        <translation>%1 gespeichert um %2</translation>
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
    <message>
        <source>Locked while the Programs tab holds %1: only the tab of the connected device&apos;s model can be edited. Disconnect it there to edit this model.</source>
        <translation>Gesperrt, solange die Registerkarte „Programme“ %1 verbunden hält: Nur die Registerkarte des Modells des verbundenen Geräts lässt sich bearbeiten. Trennen Sie es dort, um dieses Modell zu bearbeiten.</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>ein Gerät</translation>
    </message>
    <message>
        <source>%1 has firmware %2, for which this tab has no style: its interface cannot be configured here.</source>
        <translation>%1 hat Firmware %2, für die diese Registerkarte keinen Stil hat: Seine Oberfläche lässt sich hier nicht konfigurieren.</translation>
    </message>
    <message>
        <source>%1 has firmware %2, so the tab shows major firmware version %3, whose style folder is not chosen or holds no usable style (the folders of other versions are not used for it). Choose a folder for version %3 below: the list offers the folders used for other versions.</source>
        <translation>%1 hat Firmware %2, daher zeigt die Registerkarte die Firmware-Hauptversion %3, deren Stilordner nicht gewählt ist oder keinen brauchbaren Stil enthält (die Ordner anderer Versionen gelten nicht für sie). Wählen Sie unten einen Ordner für Version %3: Die Liste bietet die Ordner an, die für andere Versionen verwendet wurden.</translation>
    </message>
    <message>
        <source>Configure interfaces</source>
        <translation>Oberflächen konfigurieren</translation>
    </message>
    <message>
        <source>The user interface was written into %1 (firmware %2) from the style folder &quot;%3&quot;.</source>
        <translation>Die Oberfläche wurde aus dem Stilordner „%3“ in %1 (Firmware %2) geschrieben.</translation>
    </message>
</context>
<context>
    <name>VYRUiUploadProgress</name>
    <message>
        <source>Step 2 of 2: writing %1 pages.</source>
        <translation>Schritt 2 von 2: %1 Seiten werden geschrieben.</translation>
    </message>
    <message>
        <source>Step 1 of 2: the device erases its interface table; this takes about %1 s.</source>
        <translation>Schritt 1 von 2: Das Gerät löscht seine Oberflächentabelle; das dauert etwa %1 s.</translation>
    </message>
</context>
<context>
    <name>VYRVerdictBanner</name>
    <message>
        <source>TESTING</source>
        <translation>PRÜFT</translation>
    </message>
    <message>
        <source>Check %1: %2</source>
        <translation>Prüfung %1: %2</translation>
    </message>
    <message>
        <source>After check %1: %2</source>
        <translation>Nach Prüfung %1: %2</translation>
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
