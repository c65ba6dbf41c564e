// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureControl.h"

#include "ui/EventGuard.h"

#include <QApplication>
#include <QBackingStore>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QWindow>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

// Where the first pixel from `from` on lies that differs between the two rows;
// eight pixels at a time where they are the same, as most are.
int firstChanged(const std::uint32_t* now, const std::uint32_t* was, int from, int width)
{
    using Four = std::uint32_t __attribute__((vector_size(16)));
    int x = from;
    for (; x + 8 <= width; x += 8) {
        Four a, b, c, d;
        std::memcpy(&a, now + x, 16);
        std::memcpy(&b, now + x + 4, 16);
        std::memcpy(&c, was + x, 16);
        std::memcpy(&d, was + x + 4, 16);
        const Four differ = (a ^ c) | (b ^ d);
        std::uint64_t half[2];
        std::memcpy(half, &differ, 16);
        if (half[0] | half[1])
            break;
    }
    while (x < width && now[x] == was[x])
        ++x;
    return x;
}

// The way a movement's pixels reach an X11 window, as PENNALO_X11_PICTURE_PATH
// names it once for the run: fill, image, shm or repaint. Unset, each
// movement takes the fastest that applies (putToX11Window). Forcing one lets
// the benchmark compare them and the tests prove each.
enum class X11Path { Automatic, Fill, Image, Shared, Repaint };

X11Path forcedX11Path()
{
    static const X11Path path = [] {
        const char* name = std::getenv("PENNALO_X11_PICTURE_PATH");
        const std::string_view value = name ? name : "";
        if (value == "fill")
            return X11Path::Fill;
        if (value == "image")
            return X11Path::Image;
        if (value == "shm")
            return X11Path::Shared;
        if (value == "repaint")
            return X11Path::Repaint;
        return X11Path::Automatic;
    }();
    return path;
}

} // namespace

PictureControl::PictureControl(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // The picture covers the whole control, so nothing is erased before a paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

PictureControl::~PictureControl()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
    xcb_connection_t* connection = nullptr;
    if (qGuiApp)
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
            connection = x11->connection();
    if (segmentsTried_ && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
    for (SharedSegment& segment : segments_) {
        if (segment.id && connection)
            xcb_shm_detach(connection, segment.id);
        if (segment.memory)
            shmdt(segment.memory);
    }
    if (x11_.context && connection)
        xcb_free_gc(connection, x11_.context);
    if (connection)
        xcb_flush(connection);
}

// Makes the two segments and has the server attach them, once; false, with
// none kept, where the server cannot share memory with the program (a remote
// display, a server without MIT-SHM).
bool PictureControl::attachSegments()
{
    if (segmentsTried_)
        return segments_[0].id != 0;
    segmentsTried_ = true;
    xcb_connection_t* connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_shm_id);
    if (!extension || !extension->present)
        return false;
    const std::size_t bytes = static_cast<std::size_t>(view_.width()) * static_cast<std::size_t>(view_.height()) * 4;
    for (SharedSegment& segment : segments_) {
        const int memory = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        void* at = memory >= 0 ? shmat(memory, nullptr, 0) : reinterpret_cast<void*>(-1);
        bool attached = false;
        if (at != reinterpret_cast<void*>(-1)) {
            const std::uint32_t id = xcb_generate_id(connection);
            xcb_generic_error_t* error = xcb_request_check(connection, xcb_shm_attach_checked(connection, id, static_cast<std::uint32_t>(memory), 1));
            attached = !error;
            std::free(error);
            segment = SharedSegment{attached ? id : 0, static_cast<std::uint8_t*>(at), false};
        }
        // Once both sides hold it, the segment goes when the last lets go.
        if (memory >= 0)
            shmctl(memory, IPC_RMID, nullptr);
        if (!attached) {
            for (SharedSegment& made : segments_) {
                if (made.id)
                    xcb_shm_detach(connection, made.id);
                if (made.memory)
                    shmdt(made.memory);
                made = SharedSegment{};
            }
            return false;
        }
    }
    completionEvent_ = static_cast<std::uint8_t>(extension->first_event + XCB_SHM_COMPLETION);
    QCoreApplication::instance()->installNativeEventFilter(this);
    return true;
}

// The server's report that a put from one of the segments is complete.
bool PictureControl::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!completionEvent_ || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != completionEvent_)
        return false;
    const auto* completion = reinterpret_cast<const xcb_shm_completion_event_t*>(event);
    for (SharedSegment& segment : segments_)
        if (segment.id && completion->shmseg == segment.id) {
            segment.busy = false;
            return true;
        }
    return false;
}

Canvas& PictureControl::canvas()
{
    return picture_.canvas(width() * deviceRatio_, height() * deviceRatio_, [this](Surface& made) {
        const Picture& picture = made.picture();
        // The raster's rows are 0xFFRRGGBB words, which is RGB32's layout.
        view_ = QImage(reinterpret_cast<const uchar*>(picture.data()), picture.Width(), picture.Height(),
                       static_cast<qsizetype>(picture.bytesPerLine()), QImage::Format_RGB32);
        view_.setDevicePixelRatio(deviceRatio_);
        // Only the pixels an operation may have changed are marked, as the few
        // blocks along its outline; Qt gathers the marks until it paints, so a
        // burst of operations costs one paint.
        Canvas& canvas = made.canvas();
        canvas.setChangeListener([this, &canvas] {
            QRegion region;
            for (const TRect& block : canvas.changedRegion())
                region += qtArea(block);
            if (moving_) {
                pending_ += region;
                addReach(canvas.changedRows());
            } else if (!region.isEmpty())
                update(region);
        });
        update();
    });
}

// The places a change can have changed pixels, from the rows its region
// was made of (each run widened by the pen's margin every way), or its blocks
// whole where it was given a block.
void PictureControl::addReach(const ChangedRegion& region)
{
    if (region.wholeBlocks() || region.rows().empty()) {
        for (const TRect& block : region.blocks())
            reach_.push_back(Reach{block.Left, block.Top, block.Right, block.Bottom});
        return;
    }
    const std::int64_t m = region.margin();
    // Rows beyond the picture reach no further than its edge does.
    const std::int64_t lowest = -m - 1, highest = std::int64_t{view_.height()} + m;
    for (const ChangedRegion::Row& row : region.rows()) {
        const auto y = static_cast<int>(std::clamp(row.y, lowest, highest));
        const auto top = static_cast<int>(y - m), bottom = static_cast<int>(y + 1 + m);
        reach_.push_back(Reach{static_cast<int>(row.leftFirst - m), top, static_cast<int>(row.leftLast + 1 + m), bottom});
        if (row.rightFirst != row.leftFirst || row.rightLast != row.leftLast)
            reach_.push_back(Reach{static_cast<int>(row.rightFirst - m), top, static_cast<int>(row.rightLast + 1 + m), bottom});
    }
}

void PictureControl::paintEvent(QPaintEvent* event)
{
    if (view_.isNull())
        return;
    QPainter painter(this);
    const int r = deviceRatio_;
    QImage* target = directTarget(painter);
    const QPoint offset = target ? painter.deviceTransform().map(QPoint(0, 0)) : QPoint();
    for (const QRect& area : event->region()) {
        const QRect source(area.topLeft() * r, area.size() * r);
        if (target && target->rect().contains(source.translated(offset)))
            copyRows(source, *target, offset);
        else
            painter.drawImage(area.topLeft(), view_, source);
    }
}

// The image the painter writes to, where the picture's pixels can be copied
// into it row by row as they are: an image of 32-bit opaque-compatible pixels
// at the picture's density, with no transformation but a whole-pixel shift.
// QPainter::drawImage would do the same copy, but hands it to Qt's thread pool
// and waits for it, which costs more than the copy on every movement.
QImage* PictureControl::directTarget(QPainter& painter) const
{
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied
        && format != QImage::Format_ARGB32)
        return nullptr;
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() != deviceRatio_ || t.m22() != deviceRatio_
        || t.dx() != std::round(t.dx()) || t.dy() != std::round(t.dy()))
        return nullptr;
    return image;
}

void PictureControl::copyRows(const QRect& source, QImage& target, const QPoint& offset) const
{
    const qsizetype bytes = static_cast<qsizetype>(source.width()) * 4;
    uchar* to = target.bits() + (source.top() + offset.y()) * target.bytesPerLine()
                + static_cast<qsizetype>(source.left() + offset.x()) * 4;
    const uchar* from = view_.constScanLine(source.top()) + static_cast<qsizetype>(source.left()) * 4;
    for (int y = source.top(); y <= source.bottom(); ++y) {
        std::memcpy(to, from, bytes);
        to += target.bytesPerLine();
        from += view_.bytesPerLine();
    }
}

// Shows the changed areas at once on X11: their rows go into Qt's image of the
// window, as a paint would put them, and to the window as rectangles the
// server fills (fillChangedRuns) or in plain image requests, whose pixels
// travel in the request. Qt's own flush of a paint puts
// the window image through shared memory, and waits for the server to have
// finished the previous put before it writes to that memory again: a round
// trip to the server a movement, which this path does not make. Returns false,
// having changed nothing, where the window is not an X11 one whose image and
// pixels match the picture's, so that the caller repaints.
// PENNALO_X11_PICTURE_PATH forces one way: fill (the image requests or the
// segments still take what the rectangles decline), image, shm or repaint.
bool PictureControl::putToX11Window(const QRegion& region)
{
    const X11Path forced = forcedX11Path();
    if (forced == X11Path::Repaint)
        return false;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    QWidget* top = window();
    QBackingStore* store = top->backingStore();
    if (!connection || view_.isNull() || !store || !top->windowHandle() || !top->isVisible()
        || top->devicePixelRatio() != deviceRatio_)
        return false;
    QPaintDevice* device = store->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto& image = *static_cast<QImage*>(device);
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)
        return false;

    const auto window = static_cast<xcb_window_t>(top->windowHandle()->winId());
    if (x11_.window != window) {
        if (x11_.context)
            xcb_free_gc(connection, x11_.context);
        x11_ = X11Target{};
        // Once a window: its depth, and whether the server takes its pixels as the picture holds them.
        xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
        const std::uint8_t depth = geometry ? geometry->depth : 0;
        std::free(geometry);
        const xcb_setup_t* setup = xcb_get_setup(connection);
        bool fits = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST && (depth == 24 || depth == 32);
        bool found = false;
        for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
            if (it.data->depth == depth) {
                found = true;
                fits = fits && it.data->bits_per_pixel == 32;
            }
        x11_.window = window;
        if (fits && found) {
            x11_.context = xcb_generate_id(connection);
            xcb_create_gc(connection, x11_.context, window, 0, nullptr);
            x11_.depth = depth;
        }
    }
    if (!x11_.context)
        return false;

    const int r = deviceRatio_;
    const QPoint offset = mapTo(top, QPoint(0, 0)) * r;
    std::vector<QRect> sources;
    qsizetype pixels = 0;
    for (const QRect& area : region) {
        const QRect source = QRect(area.topLeft() * r, area.size() * r) & view_.rect();
        if (source.isEmpty())
            continue;
        if (!image.rect().contains(source.translated(offset)))
            return false;
        sources.push_back(source);
        pixels += static_cast<qsizetype>(source.width()) * source.height();
    }
    if ((forced == X11Path::Automatic || forced == X11Path::Fill)
        && fillChangedRuns(connection, window, sources, image, offset, pixels)) {
        xcb_flush(connection);
        return true;
    }
    // Past some size, copying the pixels through the connection costs more
    // than sharing them (a large ellipse's outline does; the figures are in
    // docs/performance.md): those go through a free segment of the control's
    // own, or, with both still in use, through the repaint.
    constexpr qsizetype mostPixels = 16 * 1024;
    if (forced == X11Path::Shared || (forced != X11Path::Image && pixels > mostPixels)) {
        if (!attachSegments())
            return false;
        SharedSegment* segment = nullptr;
        for (SharedSegment& s : segments_)
            if (!s.busy)
                segment = &s;
        if (!segment)
            return false;
        const qsizetype stride = static_cast<qsizetype>(view_.width()) * 4;
        for (const QRect& source : sources) {
            copyRows(source, image, offset);
            for (int y = source.top(); y <= source.bottom(); ++y)
                std::memcpy(segment->memory + y * stride + static_cast<qsizetype>(source.left()) * 4,
                            view_.constScanLine(y) + static_cast<qsizetype>(source.left()) * 4,
                            static_cast<std::size_t>(source.width()) * 4);
        }
        // The last put asks for the report that frees the segment; the server takes them in order.
        for (std::size_t i = 0; i < sources.size(); ++i) {
            const QRect& source = sources[i];
            xcb_shm_put_image(connection, window, x11_.context, static_cast<std::uint16_t>(view_.width()),
                              static_cast<std::uint16_t>(view_.height()), static_cast<std::uint16_t>(source.left()),
                              static_cast<std::uint16_t>(source.top()), static_cast<std::uint16_t>(source.width()),
                              static_cast<std::uint16_t>(source.height()), static_cast<std::int16_t>(source.left() + offset.x()),
                              static_cast<std::int16_t>(source.top() + offset.y()), x11_.depth, XCB_IMAGE_FORMAT_Z_PIXMAP,
                              i + 1 == sources.size() ? 1 : 0, segment->id, 0);
        }
        segment->busy = true;
        xcb_flush(connection);
        return true;
    }
    // A request holds at most the server's maximum length, in 4-byte units, header included.
    const std::uint32_t maximum = xcb_get_maximum_request_length(connection);
    for (const QRect& source : sources) {
        copyRows(source, image, offset);
        const int width = source.width();
        const int rowsARequest = std::max(1, static_cast<int>(std::min<std::uint64_t>(
                                                 (std::uint64_t{maximum} - 6) / static_cast<std::uint64_t>(width),
                                                 static_cast<std::uint64_t>(source.height()))));
        for (int first = source.top(); first <= source.bottom(); first += rowsARequest) {
            const int rows = std::min(rowsARequest, source.bottom() + 1 - first);
            packed_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows));
            for (int y = 0; y < rows; ++y)
                std::memcpy(packed_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
                            view_.constScanLine(first + y) + static_cast<qsizetype>(source.left()) * 4,
                            static_cast<std::size_t>(width) * 4);
            xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, x11_.context, static_cast<std::uint16_t>(width),
                          static_cast<std::uint16_t>(rows), static_cast<std::int16_t>(source.left() + offset.x()),
                          static_cast<std::int16_t>(first + offset.y()), 0, x11_.depth,
                          static_cast<std::uint32_t>(packed_.size() * 4),
                          reinterpret_cast<const std::uint8_t*>(packed_.data()));
        }
    }
    xcb_flush(connection);
    return true;
}

// Lets the server draw the changed pixels itself: each block's new rows are
// compared with Qt's image of the window, which holds what the window shows,
// and the pixels that differ go out as rectangles of one colour, 8 bytes each
// instead of 4 a pixel. A rubber band changes few pixels of its blocks, in a
// colour or two (the pen's over the picture, the picture's where it went).
// A run of changed pixels of one colour joins the run of the same place,
// width and colour on the row above. Returns false, having sent
// nothing, when the rectangles would be too many for the blocks' pixels or
// the colours too many for a change of the context's colour each.
bool PictureControl::fillChangedRuns(xcb_connection_t* connection, std::uint32_t window, const std::vector<QRect>& sources,
                                     QImage& image, const QPoint& offset, qsizetype pixels)
{
    // From about a rectangle in 10 pixels on, the server fills them slower
    // than it takes the blocks' pixels (docs/performance.md).
    constexpr qsizetype pixelsARun = 16;
    constexpr std::size_t mostColours = 16;
    const qsizetype mostRuns = pixels / pixelsARun;
    runs_.clear();
    colours_.clear();
    // Each picture row's reachable columns, one after another, each row's
    // in the order of their first column.
    const int height = view_.height();
    reachStart_.assign(static_cast<std::size_t>(height) + 2, 0);
    for (const Reach& reach : reach_)
        for (int y = std::max(reach.top, 0); y < std::min(reach.bottom, height); ++y)
            ++reachStart_[static_cast<std::size_t>(y) + 2];
    for (std::size_t y = 2; y < reachStart_.size(); ++y)
        reachStart_[y] += reachStart_[y - 1];
    reachColumns_.resize(reachStart_.back());
    for (const Reach& reach : reach_)
        for (int y = std::max(reach.top, 0); y < std::min(reach.bottom, height); ++y)
            reachColumns_[reachStart_[static_cast<std::size_t>(y) + 1]++] = {reach.left, reach.right};
    for (int y = 0; y < height; ++y)
        if (reachStart_[y + 1] - reachStart_[y] > 1)
            std::sort(reachColumns_.begin() + reachStart_[y], reachColumns_.begin() + reachStart_[y + 1]);
    const bool whole = reach_.empty();

    std::uint32_t lastColour = 0;
    for (const QRect& source : sources) {
        const int width = source.width();
        open_.clear();
        for (int y = source.top(); y <= source.bottom(); ++y) {
            const auto* now = reinterpret_cast<const std::uint32_t*>(view_.constScanLine(y)) + source.left();
            const auto* was = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y + offset.y()))
                              + source.left() + offset.x();
            opening_.clear();
            std::size_t above = 0;
            // Only the columns the row's changes reach are compared; a run
            // still ends where the pixels stop differing, as over the whole width.
            int done = 0;  // the columns before it are compared
            const std::uint32_t lastReach = whole ? 1 : reachStart_[y + 1];
            for (std::uint32_t i = whole ? 0 : reachStart_[y]; i < lastReach; ++i) {
                const int to = whole ? width : std::min(reachColumns_[i].second - source.left(), width);
                const int from = whole ? 0 : std::min(std::max(done, reachColumns_[i].first - source.left()), to);
                for (int x = firstChanged(now, was, from, to); x < to; x = firstChanged(now, was, x, to)) {
                    const std::uint32_t colour = now[x];
                    int end = x + 1;
                    while (end < width && now[end] == colour && was[end] != colour)
                        ++end;
                    if (colours_.empty() || colours_[lastColour] != colour) {
                        const auto known = std::find(colours_.begin(), colours_.end(), colour);
                        if (known == colours_.end() && colours_.size() == mostColours)
                            return false;
                        lastColour = static_cast<std::uint32_t>(known - colours_.begin());
                        if (known == colours_.end())
                            colours_.push_back(colour);
                    }
                    const int left = source.left() + x;
                    while (above < open_.size() && runs_[open_[above]].x < left)
                        ++above;
                    if (above < open_.size() && runs_[open_[above]].x == left && runs_[open_[above]].width == end - x
                        && runs_[open_[above]].colour == lastColour) {
                        ++runs_[open_[above]].height;
                        opening_.push_back(open_[above]);
                    } else {
                        if (static_cast<qsizetype>(runs_.size()) >= mostRuns)
                            return false;
                        opening_.push_back(static_cast<std::uint32_t>(runs_.size()));
                        runs_.push_back(Run{left, y, end - x, 1, lastColour});
                    }
                    x = end;
                    done = end;
                }
                done = std::max(done, to);
            }
            std::swap(open_, opening_);
        }
    }

    // The rectangles grouped by colour, in the window's coordinates, one
    // request a colour: the server reports the box around a request's
    // rectangles as damaged, which a request a colour and block would narrow
    // to the blocks, at a cost measured far higher (docs/performance.md).
    firsts_.assign(colours_.size() + 1, 0);
    for (const Run& run : runs_)
        ++firsts_[run.colour + 1];
    for (std::size_t c = 1; c < firsts_.size(); ++c)
        firsts_[c] += firsts_[c - 1];
    boxes_.resize(runs_.size());
    opening_.assign(firsts_.begin(), firsts_.end() - 1);
    for (const Run& run : runs_)
        boxes_[opening_[run.colour]++] = Box{static_cast<std::int16_t>(run.x + offset.x()), static_cast<std::int16_t>(run.y + offset.y()),
                                             static_cast<std::uint16_t>(run.width), static_cast<std::uint16_t>(run.height)};
    static_assert(sizeof(Box) == sizeof(xcb_rectangle_t) && offsetof(Box, height) == offsetof(xcb_rectangle_t, height));
    // A request holds at most the server's maximum length, in 4-byte units: 3 of header, 2 a rectangle.
    const std::size_t boxesARequest = (std::size_t{xcb_get_maximum_request_length(connection)} - 3) / 2;
    for (std::size_t c = 0; c < colours_.size(); ++c) {
        xcb_change_gc(connection, x11_.context, XCB_GC_FOREGROUND, &colours_[c]);
        for (std::size_t first = firsts_[c]; first < firsts_[c + 1]; first += boxesARequest) {
            const std::size_t count = std::min<std::size_t>(boxesARequest, firsts_[c + 1] - first);
            // xcb copies the rectangles' bytes as they are into the request.
            xcb_poly_fill_rectangle(connection, window, x11_.context, static_cast<std::uint32_t>(count),
                                    reinterpret_cast<const xcb_rectangle_t*>(boxes_.data() + first));
        }
    }
    // Qt's window image takes the same pixels; the rest of the blocks it holds already.
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const Run& run : runs_)
        for (int y = run.y; y < run.y + run.height; ++y)
            std::fill_n(reinterpret_cast<std::uint32_t*>(bits + (y + offset.y()) * stride) + run.x + offset.x(), run.width,
                        colours_[run.colour]);
    return true;
}

// A block of the picture's pixels as the block of Qt's pixels that shows it,
// rounded outwards where one Qt pixel holds several of the picture's.
QRect PictureControl::qtArea(const TRect& area) const
{
    const int r = deviceRatio_;
    const int left = area.Left / r, top = area.Top / r;
    return QRect(left, top, (area.Right + r - 1) / r - left, (area.Bottom + r - 1) / r - top);
}

// A position over the control, in Qt's pixels, as a pixel of the picture.
QPoint PictureControl::picturePoint(const QPointF& local) const
{
    return QPoint(static_cast<int>(std::floor(local.x() * deviceRatio_)),
                  static_cast<int>(std::floor(local.y() * deviceRatio_)));
}

// The window receives every event of the pointer once, before Qt picks a
// widget for it; this is where the control decides whether it reaches the
// picture. Nothing is taken from the window: Qt still delivers the event.
bool PictureControl::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Of a double-click, the window gets the second press as a press and then
    // once more as a double-click; the press is the one that counts.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    QWidget* top = window();
    if (!watched->isWindowType() || watched != top->windowHandle())
        return false;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    deliverIfForThePicture(type, *mouse, picturePoint(mouse->position() - QPointF(mapTo(top, QPoint(0, 0)))));
    return false;
}

void PictureControl::deliverIfForThePicture(QEvent::Type type, const QMouseEvent& event, const QPoint& at)
{
    // Once the left button is up its capture has ended, wherever it was released.
    if (!event.buttons().testFlag(Qt::LeftButton))
        capture_ = Capture::None;
    if (type == QEvent::MouseButtonRelease)
        return;
    // An open drop-down list, or a control that grabbed the mouse, takes the pointer.
    const QWidget* grabber = QWidget::mouseGrabber();
    if (QApplication::activePopupWidget() || (grabber && grabber != this))
        return;

    const bool over = isVisible() && isEnabled() && QRect(QPoint(0, 0), size() * deviceRatio_).contains(at);
    const Qt::MouseButton button = event.button();
    if (type == QEvent::MouseButtonPress && button == Qt::LeftButton && capture_ == Capture::None)
        capture_ = over ? Capture::Picture : Capture::Elsewhere;
    if (capture_ == Capture::Elsewhere || (capture_ == Capture::None && !over))
        return;

    const Qt::KeyboardModifiers shift = event.modifiers();
    if (type == QEvent::MouseMove) {
        // What a movement changes is painted and shown before its event
        // returns, not on a later pass of the event loop.
        moving_ = true;
        reach_.clear();
        guardEvent([&] {
            if (onMouseMove)
                onMouseMove(shift, at.x(), at.y());
        });
        moving_ = false;
        if (!pending_.isEmpty()) {
            const QRegion changed = std::exchange(pending_, QRegion());
            if (!putToX11Window(changed))
                repaint(changed);
            reach_.clear();
        }
    } else if (button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton) {
        guardEvent([&] {
            if (onMouseDown)
                onMouseDown(button, shift, at.x(), at.y());
        });
    }
}
