/*
 * Looks up a window's click handlers by name and calls what comes back, to prove that a name leads
 * to its own handler and that the sender arrives unchanged. The lookup is a template over the
 * window type, so a plain recording struct can stand in for a real window as long as it has member
 * functions with the expected names. Names that match none must throw.
 */
#include "form_handlers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A window whose handlers record which one ran, and for which sender.
struct RecordingForm {
    std::string ran;
    int sender = 0;
    void B_B_ClsClick(int s) { record("消去", s); }
    void B_B_waClick(int s) { record("?+?", s); }
    void B_B_endClick(int s) { record("終了", s); }
    void B_B_calcClick(int s) { record("計算", s); }
    void Button1Click(int s) { record("Copy 1", s); }
    void Button2Click(int s) { record("Copy 2", s); }
    void Panel2DblClick(int s) { record("maker", s); }
    // Overwrites the previous record, so each case needs a fresh form.
    void record(const char *what, int s)
    {
        ran = what;
        sender = s;
    }
};

// Pairs a handler name with the text that handler records.
struct HandlerCase {
    const char *name;
    const char *ran;
};

const HandlerCase Cases[] = {
    {"B_B_ClsClick", "消去"},    {"B_B_waClick", "?+?"},     {"B_B_endClick", "終了"},
    {"B_B_calcClick", "計算"},   {"Button1Click", "Copy 1"}, {"Button2Click", "Copy 2"},
    {"Panel2DblClick", "maker"},
};

class FormHandlers : public testing::TestWithParam<HandlerCase> {};

TEST_P(FormHandlers, NameRunsItsOwnHandlerWithTheSender)
{
    RecordingForm form;
    (form.*mitoka::frontend::handlerNamed<RecordingForm>(GetParam().name))(42);
    EXPECT_EQ(form.ran, GetParam().ran);
    EXPECT_EQ(form.sender, 42);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormHandlers, testing::ValuesIn(Cases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FormHandlerNames, UnknownOrMisspelledNameIsRefused)
{
    // Covers an empty name, a wrong letter case, an unlisted name and a trailing space: the match
    // is exact.
    for (const char *name : {"", "B_B_calcclick", "FormCreate", "B_B_calcClick "})
        EXPECT_THROW(mitoka::frontend::handlerNamed<RecordingForm>(name), std::runtime_error)
            << name;
}

} // namespace
