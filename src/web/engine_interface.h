// The engine's C interface to the page. The page writes the memo's text as
// UTF-16 into the engine's memory and reads results out of it; every call
// runs to its end and needs nothing from the system (no imports).
//
// Faces are the ten rows of the denomination column, as bits of a mask:
// bit 0 is 10000, bit 1 5000, bit 2 2000, bit 3 1000, bit 4 500, bit 5 100,
// bit 6 50, bit 7 10, bit 8 5, bit 9 1. A set bit is a face that pays. The
// 1-yen coin always pays, so that every amount can be paid exactly: a mask
// without it, or with a bit above 9, is refused. With any other faces than
// the default ones each amount takes the fewest pieces of the faces that pay.
#pragma once

#include <stdint.h>

#ifdef __wasm__
#define MITOKA_EXPORT(name) __attribute__((export_name(#name)))
#else
#define MITOKA_EXPORT(name)
#endif

#ifdef __cplusplus
extern "C" {
#endif

// The faces that pay unless the page asks otherwise: all but 2000.
#define MITOKA_DEFAULT_FACES 0x3FBu

// The denomination column's faces, largest first, from the engine's one
// table: mitoka_face_count() of them, in yen, at mitoka_faces(); bit i of
// every mask stands for the face at index i. mitoka_default_faces() is
// MITOKA_DEFAULT_FACES, and bit i of mitoka_note_faces() is set when face i
// is a note. The page is written from these, so that it lists no face of
// its own.
MITOKA_EXPORT(mitoka_face_count) uint32_t mitoka_face_count(void);
MITOKA_EXPORT(mitoka_faces) const int32_t *mitoka_faces(void);
MITOKA_EXPORT(mitoka_default_faces) uint32_t mitoka_default_faces(void);
MITOKA_EXPORT(mitoka_note_faces) uint32_t mitoka_note_faces(void);

// A buffer of at least `units` UTF-16 units for the memo's text; null when
// memory runs out. Valid until the next call of this function.
MITOKA_EXPORT(mitoka_memo_buffer) uint16_t *mitoka_memo_buffer(uint32_t units);

// Calculates the memo (the first `units` units of the buffer) as 計算 does,
// joins included, with the faces that pay in `faces`, without changing the
// memo. Returns the length of the result column's text, its twelve rows
// joined by CR LF as its Copy gives them (at mitoka_column()), or -1 for a
// refused mask. A face that does not pay keeps its start-up text.
MITOKA_EXPORT(mitoka_calculate) int32_t mitoka_calculate(uint32_t units, uint32_t faces);
MITOKA_EXPORT(mitoka_column) const char *mitoka_column(void);

// The reports of the memo in the buffer, calculated as mitoka_calculate
// does: the envelope table as tab-separated text (the header, a line per
// counted row, the totals; UTF-8, CR LF) and the printable sheet (one HTML
// page in UTF-8, the doubtful rows first, as mitoka-calc --sheet lists them).
// Returns the number of counted rows, or -1 for a refused
// mask. The sheet holds at most MITOKA_SHEET_ROW_LIMIT counted rows: with
// more its length is 0, and only the table is written.
#define MITOKA_SHEET_ROW_LIMIT 10000
MITOKA_EXPORT(mitoka_reports) int32_t mitoka_reports(uint32_t units, uint32_t faces);
MITOKA_EXPORT(mitoka_envelope_table) const char *mitoka_envelope_table(void);
MITOKA_EXPORT(mitoka_envelope_table_length) uint32_t mitoka_envelope_table_length(void);
MITOKA_EXPORT(mitoka_sheet) const char *mitoka_sheet(void);
MITOKA_EXPORT(mitoka_sheet_length) uint32_t mitoka_sheet_length(void);

// A buffer of at least `bytes` bytes for a UTF-8 text (a pasted table, the
// sheet's title); null when memory runs out. Valid until the next call of
// this function.
MITOKA_EXPORT(mitoka_text_buffer) char *mitoka_text_buffer(uint32_t bytes);

// The sheet's heading for the reports that follow: the title, the first
// `titleBytes` bytes of the text buffer (UTF-8, escaped on the sheet), and
// the date, the `dateBytes` bytes after it, as YYYY-MM-DD (none when 0).
// Returns 0, or -1 for a date that is not a day of the calendar, which
// leaves the heading without a date.
MITOKA_EXPORT(mitoka_sheet_heading)
int32_t mitoka_sheet_heading(uint32_t titleBytes, uint32_t dateBytes);

// The pieces of each face that the last mitoka_calculate or mitoka_reports
// orders from the bank,
// mitoka_face_count() of them in the order of mitoka_faces() (0 for a face
// that does not pay).
MITOKA_EXPORT(mitoka_order_pieces) const int64_t *mitoka_order_pieces(void);

// The table in the first `bytes` bytes of the text buffer (UTF-8, as a
// clipboard holds it: tab-separated or CSV) converted to memo rows, as
// mitoka-calc --table --rows writes them: UTF-8, joined by LF. Returns the
// length of the rows at mitoka_table_rows(); MITOKA_NO_TABLE when the text
// holds no table with amounts to convert; MITOKA_BAD_TABLE for a malformed
// one (an unterminated quote, invalid bytes), whose line is at
// mitoka_table_error_line().
#define MITOKA_NO_TABLE (-1)
#define MITOKA_BAD_TABLE (-2)
MITOKA_EXPORT(mitoka_convert_table) int32_t mitoka_convert_table(uint32_t bytes);
MITOKA_EXPORT(mitoka_table_rows) const char *mitoka_table_rows(void);
MITOKA_EXPORT(mitoka_table_error_line) uint32_t mitoka_table_error_line(void);

// The rows of the memo in the buffer that look like money but are not
// counted as written, as they are before the join pass. Returns how many
// there are; the first MITOKA_LISTED_DOUBTFUL_ROWS of them are four numbers
// each at mitoka_doubtful_rows(): the row's index (from 0), its first UTF-16
// unit, the unit after its end, and the number of its reason, a line (from
// 0) of mitoka_doubt_reasons() (UTF-8, lines ended by LF, its length from
// mitoka_doubt_reasons_length()).
#define MITOKA_LISTED_DOUBTFUL_ROWS 1000
MITOKA_EXPORT(mitoka_doubtful) int32_t mitoka_doubtful(uint32_t units);
MITOKA_EXPORT(mitoka_doubtful_rows) const uint32_t *mitoka_doubtful_rows(void);
MITOKA_EXPORT(mitoka_doubt_reasons) const char *mitoka_doubt_reasons(void);
MITOKA_EXPORT(mitoka_doubt_reasons_length) uint32_t mitoka_doubt_reasons_length(void);

// The join pass of ?+? over the memo in the buffer. Returns how many rows it
// rewrote; each is an edit of four numbers at mitoka_join_edits(): the first
// UTF-16 unit of the row, the unit after its end, and the offset and length
// of its new text (ASCII) at mitoka_join_texts(). Edits come in row order.
MITOKA_EXPORT(mitoka_join) int32_t mitoka_join(uint32_t units);
MITOKA_EXPORT(mitoka_join_edits) const uint32_t *mitoka_join_edits(void);
MITOKA_EXPORT(mitoka_join_texts) const char *mitoka_join_texts(void);

// The one short sentence screen readers hear for the total, as the windows
// say it (mitoka::frontend::totalSentence): `total` in yen with its thousands
// grouped, and the count of rows not counted as written when `uncounted` is
// not 0. Returns its length; the text (UTF-8) is at mitoka_total_sentence_text().
MITOKA_EXPORT(mitoka_total_sentence)
uint32_t mitoka_total_sentence(int64_t total, uint32_t uncounted);
MITOKA_EXPORT(mitoka_total_sentence_text) const char *mitoka_total_sentence_text(void);

#ifdef __cplusplus
}
#endif
