; A second page: two functions, one of them also on the first page.
"E1"  "Echo"  0 0 0
"A1"  "Alpha on B"  1 1 0
