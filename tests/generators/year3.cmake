# Year 3: one test per family of kinds.
nukaporu_test(tst_year3tensmental SOURCES generators/tst_year3tensmental.cpp LIBS nukaporu_testsupport)
nukaporu_test(tst_year3multiplication SOURCES generators/tst_year3multiplication.cpp LIBS nukaporu_testsupport)
nukaporu_test(tst_year3division SOURCES generators/tst_year3division.cpp LIBS nukaporu_testsupport)
nukaporu_test(tst_year3decimals SOURCES generators/tst_year3decimals.cpp LIBS nukaporu_testsupport)
