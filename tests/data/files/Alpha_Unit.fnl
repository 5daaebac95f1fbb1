; Fixture for the window's file commands
"M1" "Measured value" 1 0 0
"S1" "Set value" 0 1 0
"A1" "Alarm 1" 0 0 1
"S2" "Run/Stop" 1 1 1
"B1" "Beta alarm" 0 0 0
