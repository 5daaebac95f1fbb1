; Sample function list for the fictional "Sample Temperature Unit C" (a four-zone module).
; Made up for this project as an example; it describes no real product.

"M1", "Zone 1 measured value (PV)", 1, 0, 0
"M2", "Zone 2 measured value (PV)", 1, 0, 0
"M3", "Zone 3 measured value (PV)", 1, 0, 0
"M4", "Zone 4 measured value (PV)", 1, 0, 0
"O1", "Zone 1 output value (MV)", 1, 0, 0
"O2", "Zone 2 output value (MV)", 1, 0, 0
"O3", "Zone 3 output value (MV)", 1, 0, 0
"O4", "Zone 4 output value (MV)", 1, 0, 0
"S1", "Zone 1 set value (SV)", 1, 1, 0
"S2", "Zone 2 set value (SV)", 1, 1, 0
"S3", "Zone 3 set value (SV)", 1, 1, 0
"S4", "Zone 4 set value (SV)", 1, 1, 0
"R1", "Run/Stop, all zones", 1, 1, 0
"A1", "High limit alarm set value", 1, 1, 0
"A2", "Low limit alarm set value", 1, 1, 0
"AS", "Alarm status", 1, 0, 0
"CJ", "Cold junction temperature", 1, 0, 0
