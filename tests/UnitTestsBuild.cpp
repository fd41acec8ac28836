// Anchors the unit test binary so it builds even while a test folder is empty.
