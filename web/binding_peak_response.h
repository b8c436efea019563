// The response spectrum of a session as plain C functions, for the browser
// page and its native twin. Answers are JSON (UTF-8), valid until the
// session's next spectrum call; "" for a session that does not exist.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Takes what the spectrum is of now (the last run's ground, else the chosen
// record) and the typed building, as the desktop window does when opened:
//   {"refused":false,"caption":"...","dampings":["2","5"],"floorTable":true,
//    "columns":[...],"rows":["1層","2層"]}
// or, when there is nothing to show, {"refused":true,"message":"...","title":"..."}.
const char* sway_web_spectrum_open(int session);

// The spectra of what was opened, for quantity (0 Sd, 1 pSv, 2 pSa, 3 Sa),
// accelerations in g when gravity, the period range and count as typed and
// the damping boxes' texts (%, tab-separated, blanks skipped):
//   {"errors":[...],"status":"...","title":"...","valueAxis":"Sd (cm)","unit":"cm",
//    "accelerationUnit":1,"accelerationUnitName":"cm/s2","periods":[...],
//    "curves":[{"damping":0.05,"legend":"h = 5 %","values":[...]}],"note":"...",
//    "markers":[{"period":...,"value":...,"label":"T1"}],"building":["..."],
//    "floorTable":true,"srss":[..,..],"cqc":[..,..],"cells":[[5 texts],[5 texts]]}
// Numbers carry every bit (17 digits); a value that is not finite is null.
const char* sway_web_spectrum(int session, int quantity, int gravity, const char* shortest, const char* longest,
                              const char* count, const char* dampings);

#ifdef __cplusplus
}
#endif
