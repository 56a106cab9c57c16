#include "sheet/sheetreadability.h"

#include "core/griddrill.h"
#include "sheet/drawsheet.h"
#include "sheet/paintersurface.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <optional>

namespace {
// The PDF writer's own resolution, so the fonts measure as they print.
constexpr double Dpi = 1200;
constexpr double MillimetresPerInch = 25.4;
constexpr float Slack = 1e-3f; // a size measured a hair under the floor still reads

class PaperMeasure
{
public:
    explicit PaperMeasure(const WorksheetSettings &settings)
        : m_image(1, 1, QImage::Format_RGB32)
    {
        m_image.setDotsPerMeterX(qRound(Dpi / MillimetresPerInch * 1000));
        m_image.setDotsPerMeterY(qRound(Dpi / MillimetresPerInch * 1000));
        m_painter.begin(&m_image);
        const qreal perMm = Dpi / MillimetresPerInch;
        m_surface.emplace(m_painter, perMm, perMm, float(settings.PaperWidth));
    }

    float points(const WorksheetSettings &settings, const ProblemSet &set, const SheetTexts &texts)
    {
        return SheetProblemPoints(*m_surface, 1, settings, set, texts);
    }

private:
    QImage m_image;
    QPainter m_painter;
    std::optional<PainterSurface> m_surface;
};
} // namespace

Readability MeasureReadability(const WorksheetSettings &settings,
                               const ProblemSet &set,
                               const SheetTexts &texts)
{
    PaperMeasure measure(settings);
    Readability r;
    r.Points = measure.points(settings, set, texts);
    r.Floor = std::min(ReadablePoints(settings.Grade), settings.ProblemFontSize);
    // A 百ます sheet has no rows or columns of problems to give up: its numbers are as large
    // as its squares, and its size and paper are the teacher's choice.
    if (IsGridDrill(settings))
        r.Floor = std::min(r.Floor, r.Points);
    if (r.Points + Slack >= r.Floor) {
        r.Points = std::max(r.Points, r.Floor);
        r.Columns = settings.Columns;
        r.Rows = settings.Rows;
        r.GridPoints = r.Points;
        return r;
    }
    WorksheetSettings tried = settings;
    const auto readableAt = [&](int across, int down) {
        tried.Columns = across;
        tried.Rows = down;
        const float points = measure.points(tried, set, texts);
        return points + Slack >= r.Floor ? points : 0.0f;
    };
    // Fewer rows first; a grid of fewer rows holds its problems at least as large, so the
    // most that still read well are found by halving.
    for (int across = settings.Columns; across >= 1; --across) {
        int low = 0; // rows known to be readable, 0 for none yet
        int high = across == settings.Columns ? settings.Rows - 1 : settings.Rows;
        float lowPoints = 0;
        if (high < 1 || readableAt(across, 1) == 0)
            continue;
        low = 1;
        lowPoints = readableAt(across, 1);
        while (low < high) {
            const int mid = (low + high + 1) / 2;
            if (const float points = readableAt(across, mid); points > 0) {
                low = mid;
                lowPoints = points;
            } else {
                high = mid - 1;
            }
        }
        r.Columns = across;
        r.Rows = low;
        r.GridPoints = std::min(lowPoints, settings.ProblemFontSize);
        return r;
    }
    return r;
}

WorksheetSettings WithReadableGrid(WorksheetSettings settings, const Readability &readability)
{
    if (readability.HasGrid()) {
        settings.Columns = readability.Columns;
        settings.Rows = readability.Rows;
    }
    return settings;
}
