# Login, front screen, shift close and leave screen.
tendaro_add_test(tst_corte SOURCES app/tst_corte.cpp)
tendaro_add_test(tst_login SOURCES app/tst_login.cpp app/tst_shifts_fixture.h DB)
tendaro_add_test(tst_frontventa SOURCES app/tst_frontventa.cpp app/tst_shifts_fixture.h DB)
tendaro_add_test(tst_cajasinservidor SOURCES app/tst_cajasinservidor.cpp DB)
