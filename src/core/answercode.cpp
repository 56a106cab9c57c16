/*
 * Turns a sheet's settings, seed and number into a short code and back, and draws the coded
 * sheet's problems again. AnswerCodeOf puts the fields as bits into a BitWriter, which pads them,
 * adds the check and writes signs of five bits. ReadAnswerCode turns signs into bits, tests the
 * check and the version, and hands the rest to readFields. The fields carry no marks of their own,
 * so writer and reader must keep the same widths and order. DrawCodedSheet starts a new random
 * source from the coded seed and repeats the draws.
 */
#include "core/answercode.h"

#include "core/classset.h"
#include "core/drillheader.h"
#include "core/enginerandomsource.h"
#include "core/generationdriver.h"
#include "core/griddrill.h"
#include "core/kindcatalogue.h"
#include "core/kindselection.h"
#include "core/mixplan.h"
#include "core/papertable.h"
#include "core/problemset.h"
#include "core/settingcontrols.h"

#include <bit>
#include <vector>

namespace {
// Raised only when a code of this program would be misread by an older one. Version 2
// added the 百ます grid and the drill header's fields after the flags.
constexpr unsigned CodeVersion = 2;

// A sign's place here is its value, 0 to 31, for writer and reader alike, so reordering them would
// change what printed codes mean.
const QString Signs = QStringLiteral("0123456789ABCDEFGHJKMNPQRSTVWXYZ");
constexpr int SignBits = 5;
constexpr int GroupLength = 4;

// The check: CRC-15 (x^15 + x^14 + x^10 + x^8 + x^7 + x^4 + x^3 + 1), exactly three signs,
// so that any one sign changed, and any two neighbours swapped, is always found.
constexpr int CheckBits = 15;
constexpr unsigned CheckPolynomial = 0x4599;

// How wide each field is.
constexpr int VersionBits = 3;
constexpr int YearBits = 2;
constexpr int KindBits = 6;
// A width is also a limit, since put() drops higher bits. Columns and rows are stored less one: 4
// bits hold 1 to 16 columns, 7 bits hold 1 to 128 rows.
constexpr int ColumnsBits = 4;
constexpr int RowsBits = 7;
constexpr int PaperBits = 3;
constexpr int NumberBits = 7;
constexpr int PartsBits = 6;
constexpr int CellsBits = 8;
// The width itself runs from 0 to 64, and 64 needs the seventh bit.
constexpr int SeedWidthBits = 7;
// All ones, 7, which leaves 0 to 6 for rows of the paper table.
constexpr unsigned NotATablePaper = (1u << PaperBits) - 1;

// The choices kept as one bit each, in this order.
enum Flag : unsigned {
    Numbered = 1u << 0,
    InColumns = 1u << 1,
    OnSquares = 1u << 2,
    NoRepeats = 1u << 3,
    Shuffled = 1u << 4,
};
constexpr int FlagBits = 5;

// From version 2: the 百ます sign (0 for a sheet of the kinds, else its row + 1), its size's
// row, 1〜9 for ×, and one bit a drill header field in the field table's order.
constexpr int GridSignBits = 2;
// Two bits a field leave room for three signs besides 0 and for four sizes.
constexpr int GridSizeBits = 2;
constexpr int HeaderBits = 4;
// The kind of a 百ます sheet made with none chosen.
constexpr unsigned NoKind = (1u << KindBits) - 1;

// Takes the bits in order from a remainder of zero. The polynomial is mixed in when the bit pushed
// out differs from the one coming in: a single 1 gives 0x4599, and zeros in front of it change
// nothing.
unsigned check(const std::vector<bool> &bits)
{
    unsigned crc = 0;
    for (const bool bit : bits) {
        const bool top = ((crc >> (CheckBits - 1)) & 1u) != unsigned(bit);
        crc = (crc << 1) & ((1u << CheckBits) - 1);
        if (top)
            crc ^= CheckPolynomial;
    }
    return crc;
}

class BitWriter
{
public:
    // Highest bit first, as take() reads them: 5 in width 4 becomes 0101. Width 0 writes nothing.
    void put(std::uint64_t value, int width)
    {
        for (int i = width - 1; i >= 0; --i)
            m_bits.push_back(((value >> i) & 1u) != 0);
    }

    // The bits, made whole signs with zeros, then the check; grouped for reading.
    QString text() const
    {
        std::vector<bool> bits = m_bits;
        while (bits.size() % SignBits != 0)
            bits.push_back(false);
        // The check covers the padding too, because the reader tests whole signs before it knows
        // where the fields end.
        const unsigned crc = check(bits);
        for (int i = CheckBits - 1; i >= 0; --i)
            bits.push_back(((crc >> i) & 1u) != 0);
        QString code;
        for (size_t i = 0; i < bits.size(); i += SignBits) {
            int sign = 0;
            for (int b = 0; b < SignBits; ++b)
                sign = sign * 2 + int(bits[i + size_t(b)]);
            // i counts bits, so i / SignBits is the sign's place, from 0: a dash comes before
            // signs 4, 8, 12 and so on.
            if (i > 0 && (i / SignBits) % GroupLength == 0)
                code += QLatin1Char('-');
            code += Signs[sign];
        }
        return code;
    }

private:
    std::vector<bool> m_bits;
};

class BitReader
{
public:
    explicit BitReader(std::vector<bool> bits)
        : m_bits(std::move(bits))
    {}

    // Nothing when the bits run out: a code cut short.
    std::optional<std::uint64_t> take(int width)
    {
        // A failed take leaves the position where it was, so a later, narrower take can still
        // succeed. The caller must therefore test each result, not just the last.
        if (m_next + size_t(width) > m_bits.size())
            return std::nullopt;
        std::uint64_t value = 0;
        for (int i = 0; i < width; ++i)
            value = (value << 1) | std::uint64_t(m_bits[m_next++]);
        return value;
    }

    // Whether what is left is the padding of the last sign, all zeros.
    bool atPadding() const
    {
        // Padding is at most four bits; five or more left over are a whole sign that no field
        // claimed.
        if (m_bits.size() - m_next >= size_t(SignBits))
            return false;
        for (size_t i = m_next; i < m_bits.size(); ++i) {
            if (m_bits[i])
                return false;
        }
        return true;
    }

private:
    std::vector<bool> m_bits;
    size_t m_next = 0;
};

// Gives -1 for a character outside the 32 signs, U among them, and ReadAnswerCode refuses the code
// on that.
int signValue(QChar c)
{
    const QChar upper = c.toUpper();
    if (upper == QLatin1Char('O'))
        return 0;
    if (upper == QLatin1Char('I') || upper == QLatin1Char('L'))
        return 1;
    return int(Signs.indexOf(upper));
}

// The name and both measures must match one row. A table name with other measures gives
// NotATablePaper, and readFields then does not call StorePaper.
int paperIndex(const WorksheetSettings &settings)
{
    const auto &papers = PaperTable();
    for (size_t i = 0; i < papers.size(); ++i) {
        if (papers[i].PaperName == settings.PaperName
            && papers[i].PaperHeight == settings.PaperHeight
            && papers[i].PaperWidth == settings.PaperWidth)
            return int(i);
    }
    return int(NotATablePaper);
}

QString damaged()
{
    return QStringLiteral("答えのコードが正しくありません。プリントの下に書いてあるとおりに、"
                          "もう一度入力してください。");
}

AnswerCodeReading refused(const QString &message)
{
    return {std::nullopt, message};
}

// The fields after the version, checked against what the program has.
AnswerCodeReading readFields(BitReader &in, const WorksheetSettings &base, unsigned version)
{
    const auto year = in.take(YearBits);
    const auto kind = in.take(KindBits);
    const auto columns = in.take(ColumnsBits);
    const auto rows = in.take(RowsBits);
    const auto paper = in.take(PaperBits);
    const auto flags = in.take(FlagBits);
    // A version 1 code is nine bits shorter here; these zeros stand for no grid and no header
    // fields.
    std::optional<std::uint64_t> gridSign = 0, gridSize = 0, fromOne = 0, header = 0;
    if (version >= 2) {
        gridSign = in.take(GridSignBits);
        gridSize = in.take(GridSizeBits);
        fromOne = in.take(1);
        header = in.take(HeaderBits);
    }
    if (!gridSign || !gridSize || !fromOne || !header)
        return refused(damaged());
    const auto number = in.take(NumberBits);
    const auto parts = in.take(PartsBits);
    if (!year || !kind || !columns || !rows || !paper || !flags || !number || !parts)
        return refused(damaged());
    std::vector<MixPart> mix;
    // The count comes from the code and can be up to 63. Each part needs 14 bits, so the loop ends
    // at the first part the bits cannot fill.
    for (std::uint64_t p = 0; p < *parts; ++p) {
        const auto partKind = in.take(KindBits);
        const auto cells = in.take(CellsBits);
        if (!partKind || !cells)
            return refused(damaged());
        mix.push_back({int(*partKind), int(*cells)});
    }
    const auto seedWidth = in.take(SeedWidthBits);
    if (!seedWidth || *seedWidth > 64)
        return refused(damaged());
    // Seed 5 is 101 in width 3. The same seed in width 4, 0101, is refused below, as is anything
    // after the seed but padding.
    const auto seed = *seedWidth == 0 ? std::optional<std::uint64_t>(0) : in.take(int(*seedWidth));
    // One code for one sheet: the seed written in as few bits as it takes.
    if (!seed || int(std::bit_width(*seed)) != int(*seedWidth) || !in.atPadding())
        return refused(damaged());

    CodedSheet sheet;
    WorksheetSettings &s = sheet.Settings;
    s = base;
    const int grade = int(*year);
    // NoKind is accepted only beside a grid sign; without one it goes through the range test like
    // any other row.
    const bool noKind = *kind == NoKind && *gridSign != 0;
    if (KindCount(grade) == 0 || (int(*kind) >= KindCount(grade) && !noKind))
        return refused(damaged());
    // SelectGrade takes the year's row, counted from 0: year 2 is row 1. Year and kind are chosen
    // first, so the fields below are stored over whatever the choosing sets.
    SelectGrade(s, grade - 1);
    if (!noKind)
        sheet.Title = SelectKind(s, int(*kind));
    s.Columns = int(*columns) + 1;
    s.Rows = int(*rows) + 1;
    // The bit widths know nothing of the scroll bars' limits, so both values are tested against
    // them here.
    for (int WorksheetSettings::*field : {&WorksheetSettings::Columns, &WorksheetSettings::Rows}) {
        const ScrollSetting &bar = ScrollSettingOf(field);
        if (s.*field < bar.Minimum || s.*field > bar.Maximum)
            return refused(damaged());
    }
    if (*paper != NotATablePaper && !StorePaper(s, int(*paper)))
        return refused(damaged());
    s.NumberingMode = (*flags & Numbered) ? Mode::On : Mode::Off;
    s.ColumnsForm = (*flags & InColumns) != 0;
    s.Squares = (*flags & OnSquares) != 0;
    s.NoRepeats = (*flags & NoRepeats) != 0;
    s.MixShuffled = (*flags & Shuffled) != 0;
    // Tests every part before MixTitle is given the mix.
    for (const MixPart &part : mix) {
        if (part.KindIndex >= KindCount(grade) || part.Cells < 1)
            return refused(damaged());
    }
    if (!mix.empty()) {
        // The kind field and the first part must name the same kind; a code where they disagree is
        // refused.
        if (mix.front().KindIndex != s.KindIndex)
            return refused(damaged());
        s.Mix = mix;
        sheet.Title = MixTitle(grade, mix);
    } else if (s.MixShuffled) {
        // AnswerCodeOf sets Shuffled only together with a mix, so the flag alone marks a code it
        // did not write.
        return refused(damaged());
    }
    // The sign is a row + 1 and may equal the table's size; the grid size is a plain row and must
    // stay below it.
    if (*gridSign > GridSigns().size() || *gridSize >= GridSizes().size())
        return refused(damaged());
    s.GridSign = *gridSign == 0 ? QString() : GridSigns()[*gridSign - 1].Sign;
    s.GridSize = GridSizes()[*gridSize].Caption;
    s.GridFromOne = *fromOne != 0;
    if (IsGridDrill(s)) {
        // A grid keeps no kind, mix or repeats of its own.
        if (!mix.empty() || *flags != 0)
            return refused(damaged());
        sheet.Title = GridSigns()[*gridSign - 1].Title;
    }
    const auto &fields = DrillHeaderFields();
    // Bit i belongs to row i of the field table: 5 (0101) turns rows 0 and 2 on and the others
    // off. Moving rows would change what printed codes mean.
    for (size_t i = 0; i < fields.size(); ++i)
        s.*fields[i].Flag = ((*header >> i) & 1u) != 0;
    // Seven bits reach 127, but a class set stops at 100.
    if (int(*number) > ClassSetChoice::MaximumSheets)
        return refused(damaged());
    sheet.Number = int(*number);
    sheet.Seed = *seed;
    return {sheet, QString()};
}
} // namespace

QString AnswerCodeOf(const WorksheetSettings &settings, std::uint64_t seed, int number)
{
    BitWriter out;
    out.put(CodeVersion, VersionBits);
    out.put(unsigned(settings.Grade), YearBits);
    const bool drill = IsGridDrill(settings);
    // A grid with no kind chosen writes NoKind; on any other sheet a negative row is written as 0.
    out.put(drill && settings.KindIndex < 0 ? NoKind : unsigned(std::max(settings.KindIndex, 0)),
            KindBits);
    out.put(unsigned(settings.Columns - 1), ColumnsBits);
    out.put(unsigned(settings.Rows - 1), RowsBits);
    out.put(unsigned(paperIndex(settings)), PaperBits);
    // The parts the press drew with: those stored, or shared again for a grid since changed.
    const std::vector<MixPart> mix = MixInUse(settings);
    unsigned flags = 0;
    flags |= settings.NumberingMode == Mode::On ? Numbered : 0u;
    flags |= settings.ColumnsForm ? InColumns : 0u;
    flags |= settings.Squares ? OnSquares : 0u;
    flags |= settings.NoRepeats ? NoRepeats : 0u;
    flags |= settings.MixShuffled && !mix.empty() ? Shuffled : 0u;
    // A grid writes no flags and, below, no parts, whatever the settings still hold, because
    // readFields refuses a grid code that has them.
    out.put(drill ? 0u : flags, FlagBits);
    unsigned sign = 0;
    unsigned size = 0;
    // For a sheet of the kinds neither loop runs, so sign and size stay 0.
    for (size_t i = 0; drill && i < GridSigns().size(); ++i) {
        if (GridSigns()[i].Sign == settings.GridSign)
            sign = unsigned(i + 1);
    }
    for (size_t i = 0; drill && i < GridSizes().size(); ++i) {
        if (GridSizes()[i].Caption == settings.GridSize)
            size = unsigned(i);
    }
    out.put(sign, GridSignBits);
    out.put(size, GridSizeBits);
    out.put(drill && settings.GridFromOne ? 1u : 0u, 1);
    unsigned header = 0;
    const auto &fields = DrillHeaderFields();
    for (size_t i = 0; i < fields.size(); ++i)
        header |= settings.*fields[i].Flag ? 1u << i : 0u;
    out.put(header, HeaderBits);
    out.put(unsigned(number), NumberBits);
    out.put(drill ? 0u : unsigned(mix.size()), PartsBits);
    for (const MixPart &part : drill ? std::vector<MixPart>{} : mix) {
        out.put(unsigned(part.KindIndex), KindBits);
        out.put(unsigned(part.Cells), CellsBits);
    }
    // Seed 0 has width 0 and adds no bits. Without a mix, the fields before the seed take 59 bits,
    // so a 32-bit seed makes 91, padded to 95, and 110 with the check: 22 signs.
    const int width = std::bit_width(seed);
    out.put(unsigned(width), SeedWidthBits);
    out.put(seed, width);
    return out.text();
}

AnswerCodeReading ReadAnswerCode(const QString &text, const WorksheetSettings &base)
{
    std::vector<bool> bits;
    for (const QChar c : text) {
        if (c.isSpace() || c == QLatin1Char('-') || c == QChar(0x30FC) || c == QChar(0xFF0D))
            continue;
        // Full-width letters and digits, as a Japanese input method types them.
        const QChar narrow = (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
                                     ? QChar(c.unicode() - 0xFEE0)
                                     : c;
        const int value = signValue(narrow);
        if (value < 0)
            return refused(QStringLiteral("答えのコードに使えない文字「%1」があります。"
                                          "コードは数字とアルファベットです。")
                                   .arg(c));
        for (int b = SignBits - 1; b >= 0; --b)
            bits.push_back(((value >> b) & 1) != 0);
    }
    if (bits.empty())
        return refused(QStringLiteral("答えのコードを入力してください"
                                      "（プリントのいちばん下、右に書いてあります）。"));
    // At least one sign must stand before the three of the check, or the split below would leave
    // no data.
    if (bits.size() < size_t(CheckBits + SignBits))
        return refused(damaged());
    const std::vector<bool> data(bits.begin(), bits.end() - CheckBits);
    unsigned crc = 0;
    for (auto b = bits.end() - CheckBits; b != bits.end(); ++b)
        crc = (crc << 1) | unsigned(*b);
    if (check(data) != crc)
        return refused(damaged());
    BitReader in(data);
    const auto version = in.take(VersionBits);
    // Zeros in front do not change the check, so a code with an extra 0 typed first gets this far;
    // it reads as version 0 and is refused here.
    if (!version || *version == 0)
        return refused(damaged());
    // Tested after the check, so that a mistyped sign is reported as a wrong code and not as a
    // newer version.
    if (*version > CodeVersion)
        return refused(QStringLiteral("この答えのコードは、新しいバージョンのヌカポルで作られた"
                                      "プリントのものです。新しいバージョンで開いてください。"));
    return readFields(in, base, unsigned(*version));
}

bool DrawCodedSheet(const CodedSheet &sheet, ProblemSet &set)
{
    EngineRandomSource source(sheet.Seed);
    if (sheet.Number == 0)
        return DrawSeededSet(sheet.Settings, sheet.Seed, source, set);
    // Sheet n of a class set comes after the n - 1 drawn before it from the same stream.
    std::vector<ProblemSet> sets = GenerateClassSet(sheet.Settings, sheet.Number, source);
    // GenerateClassSet gives no sets for settings it cannot draw, and the caller's set is then
    // left untouched. The size of the whole class is not needed: a sheet depends only on those
    // drawn before it.
    if (int(sets.size()) != sheet.Number)
        return false;
    set = std::move(sets.back());
    return true;
}

void PutAnswerCodes(std::vector<SheetPage> &pages,
                    const WorksheetSettings &settings,
                    std::uint64_t seed)
{
    // A sheet and its answer page share a number and so get the same code. The settings are those
    // passed in, not the page's own, which differ in the answer mode.
    for (SheetPage &page : pages)
        page.Code = AnswerCodeOf(settings, seed, page.Number);
}
