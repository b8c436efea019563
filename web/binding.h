// The programs' sessions as plain C functions, for a browser page (through
// WebAssembly) and for the native twin that checks the page's results.
// Strings are UTF-8 and stay valid until the session's next call.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// A session of "duosway" or "monosway" with the start-up texts typed; its
// number (0: no such program).
int sway_web_open(const char* program);
void sway_web_close(int session);

// The texts of the program's boxes at start-up, one "name\tvalue" a line;
// the session's texts become them.
const char* sway_web_startup_texts(int session);
// A box's text as typed now.
void sway_web_set_text(int session, const char* name, const char* value);

// Chooses a record from a file's bytes (name: the file's name, for the
// messages) with its component, unit (0 from the file, 1 cm/s^2, 2 m/s^2,
// 3 G), scale and cut to fit; 1 when kept, then sway_web_answer holds the
// time-step and duration texts as "timeStep\tduration".
int sway_web_choose_record(int session, const char* name, const char* bytes, int size, int component, int unit,
                           double scale, int cutToFit);

// The natural periods of the typed building; 1 when computed, then
// sway_web_answer holds them as shortest round-trip decimals, one a line.
int sway_web_natural_periods(int session);

// A run without the display: kind 0 initial displacement, 1 initial
// velocity, 2 steady acceleration, 3 steady displacement, 4 earthquake;
// proceed answers the stability question. 1 when it ran; a declined run
// leaves "declined" in sway_web_answer.
int sway_web_run(int session, int kind, int proceed);

// The last failure's message and its title.
const char* sway_web_message(int session);
const char* sway_web_title(int session);
// What the last call answered beside its number.
const char* sway_web_answer(int session);

// The exact overlay on or off: with it on, a save has the exact file too.
void sway_web_set_exact(int session, int on);

// The save's files for the base name, composed in memory: their count, or
// -1 when one cannot be composed (the message says why).
int sway_web_compose_files(int session, const char* saveBasePath);
const char* sway_web_file_name(int session, int index);
const char* sway_web_file_bytes(int session, int index);
int sway_web_file_size(int session, int index);

// A hash of the bits of every history over the run's steps (16 hex digits).
const char* sway_web_digest(int session);

#ifdef __cplusplus
}
#endif
