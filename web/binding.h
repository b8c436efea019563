// The programs' sessions as plain C functions, for a browser page (through
// WebAssembly) and for the native twin that checks the page's results.
// Strings are UTF-8 and stay valid until the session's next call.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// The language every text the cores answer from now on is in, for every
// session: 0 Japanese (the default), 1 English.
void sway_web_set_language(int language);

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

// A run: kind 0 initial displacement, 1 initial velocity, 2 steady
// acceleration, 3 steady displacement, 4 earthquake; proceed answers the
// stability question (1 yes, 0 no). 1 when it ran; a declined run leaves
// "declined" in sway_web_answer. With proceed -1 the question is put, not
// answered: when the run would ask, it stops before keeping anything and
// sway_web_answer holds "question" (a yes-or-no question) or "stops" (a
// warning that the run cannot go on), with the text and title in
// sway_web_message and sway_web_title; the page asks, then runs again.
int sway_web_run(int session, int kind, int proceed);

// The display on or off for the runs that follow (動画表示): a run with it
// prepares the display and its timer.
void sway_web_set_animate(int session, int on);
// The timer interval of the last run that went, ms (0 without the display).
int sway_web_timer_interval(int session);

// The natural periods as the windows show them, one a line (the periods the
// last run or periods button computed).
const char* sway_web_period_texts(int session);

// The display of the last run starts afresh: 1 when there is nothing to show
// (the display ends at once), else 0.
int sway_web_start_display(int session);
// The next tick of the display: kind as the options read now, peaks the
// peak boxes' texts tab-separated. One line a part, its fields
// tab-separated, numbers in twips as shortest round-trip decimals:
// "T drawn last step", the building's "L x1 y1 x2 y2 colour" and
// "C cx cy radius colour", the graphs' segments "S x1 y1 x2 y2 colour"
// (the layout's segment order), with the overlay "E ..." likewise and
// "A accuracy", the input's captions "K name text", then "V" and "P" with
// the value and peak boxes' texts.
const char* sway_web_next_frame(int session, int kind, const char* peaks);

// The texts of the last tick drawn that the cores word, in the current
// language: its "K" and "A" lines as sway_web_next_frame gave them (none
// before a tick has drawn).
const char* sway_web_display_texts(int session);

// A number's full text as a box `chars` characters wide shows it: rounded,
// not cut, to the digits that fit.
const char* sway_web_fit_number(int session, const char* text, int chars);

// The display's fixed parts: "G width height" of a graph, its axes
// "X x1 y1 x2 y2 colour", each segment's graph and colour "S graph colour",
// each exact curve's "E graph colour", the building's ground "F footX
// groundY", the value and peak boxes' names "V ..." and "P ...", and the
// palette "R index red green blue".
const char* sway_web_display_layout(int session);

// What a record's bytes hold, read with the choices given (scale as typed),
// before choosing it: "key\tvalue" lines (ok, message, format, formatKind,
// station, direction, event, originTime, headerPeak, components, namedUnit,
// units, timeStep, samples, duration, peak, peakG, scale, scaleProblem,
// fits, note, and the trace's tracePeak, tracePeakIndex, tracePeakTime,
// traceEnd).
const char* sway_web_preview_record(int session, const char* name, const char* bytes, int size, int component,
                                    int unit, const char* scale, int cutToFit);
// The accelerations the last preview's trace draws (cm/s^2; none when the
// scale was no number or the record refused): their count and the first.
int sway_web_preview_sample_count(int session);
const double* sway_web_preview_samples(int session);

// The last failure's message and its title, in the current language.
const char* sway_web_message(int session);
const char* sway_web_title(int session);
// The same in a language (0 Japanese, 1 English), so that a page can keep
// what it shows in both and switch without asking again.
const char* sway_web_message_in(int session, int language);
const char* sway_web_title_in(int session, int language);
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
