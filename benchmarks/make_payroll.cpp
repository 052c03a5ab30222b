// Writes a payroll list of ROWS records as a payroll program exports it, to
// standard output, for mitoka-calc --table: CSV in UTF-8 with a header,
// names, amounts formatted as such exports and spreadsheets show them
// ("¥251,000", "35,000円", "▲1,200", "1200"), a count column, and now and
// then a record without an amount, the kinds in random order (a fixed seed,
// so every run measures the same file). --training draws other records of
// the same kinds, from another seed, for the profile-guided build's
// training run.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

constexpr const char *FamilyNames[] = {"田中", "鈴木", "佐藤", "高橋", "伊藤", "渡辺",
                                       "山本", "中村", "小林", "加藤", "吉田", "山田"};
constexpr const char *GivenNames[] = {"一郎", "花子", "太郎", "美咲", "健",
                                      "陽子", "翔",   "由美", "大輔", "恵"};

// "251,000": the amount with separators every three digits.
std::string grouped(long amount)
{
    std::string digits = std::to_string(amount);
    for (std::size_t i = digits.size(); i > 3;) {
        i -= 3;
        digits.insert(i, ",");
    }
    return digits;
}

} // namespace

int main(int argc, char **argv)
{
    const bool training = argc == 3 && std::strcmp(argv[2], "--training") == 0;
    if (argc != 2 && !training) {
        std::fprintf(stderr, "usage: make_payroll ROWS [--training]\n");
        return 2;
    }
    const long rows = std::atol(argv[1]);
    std::mt19937 random(training ? 77031 : 20260425);
    std::string text = "氏名,差引支給額,人数\r\n";
    std::string record;
    for (long i = 0; i < rows; ++i) {
        record = FamilyNames[random() % std::size(FamilyNames)];
        record += ' ';
        record += GivenNames[random() % std::size(GivenNames)];
        record += ',';
        const long amount = static_cast<long>(random() % 400000) + 1;
        switch (random() % 6) {
        case 0:
        case 1:
            record += "\"¥" + grouped(amount) + "\"";
            break;
        case 2:
            record += "\"" + grouped(amount) + "円\"";
            break;
        case 3:
            record += "\"▲" + grouped(amount % 20000) + "\"";
            break;
        case 4:
            record += std::to_string(amount);
            break;
        default:
            record += random() % 4 == 0 ? "未定" : "\"\"";
            break;
        }
        record += ',';
        record += std::to_string(1 + random() % 3);
        record += "\r\n";
        text += record;
        if (text.size() > (1 << 20)) {
            std::fwrite(text.data(), 1, text.size(), stdout);
            text.clear();
        }
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
