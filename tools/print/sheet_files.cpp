// Each file is drawn by cairo into a temporary file beside its final name (made by
// mkstemp, so nothing of another's is overwritten, and given the mode a new file would
// have) through a stream callback that sees every failed write, then renamed. A
// signal that would end the process is held off while the files are written and
// acted on between two pages, once the temporary files are gone. The same command
// gives the same bytes: the PDF carries no creation date, and SVG and PNG hold no
// time at all.
#include "tools/print/sheet_files.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>

#include "tools/print/board_drawing.h"

namespace keza_print {

namespace {

namespace fs = std::filesystem;

constexpr const char* kCreator = "keza-puzzles";
constexpr double kPointsPerInch = 72;

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile sig_atomic_t caughtSignal = 0;

void CatchSignal(int signal) { caughtSignal = signal; }

// While it lives, the ending signals are caught and kept (but those the process
// ignores, as a shell's background job ignores an interrupt); when it goes, the
// earlier handlers are back and a signal caught is raised again.
class SignalsHeld {
public:
    SignalsHeld() {
        caughtSignal = 0;
        struct sigaction held = {};
        held.sa_handler = CatchSignal;
        sigemptyset(&held.sa_mask);
        for (size_t i = 0; i < std::size(kEndingSignals); ++i) {
            sigaction(kEndingSignals[i], nullptr, &earlier_[i]);
            if (earlier_[i].sa_handler != SIG_IGN) sigaction(kEndingSignals[i], &held, nullptr);
        }
    }
    ~SignalsHeld() {
        for (size_t i = 0; i < std::size(kEndingSignals); ++i) sigaction(kEndingSignals[i], &earlier_[i], nullptr);
        if (caughtSignal != 0) raise(caughtSignal);
    }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

    bool Caught() const { return caughtSignal != 0; }

private:
    struct sigaction earlier_[std::size(kEndingSignals)];
};

WriteError CannotWrite(const std::string& file, const std::string& why) { return {file, why}; }

// A file being written under a temporary name beside its own; removed unless kept.
class PendingFile {
public:
    explicit PendingFile(std::string name) : name_(std::move(name)) {}
    ~PendingFile() {
        if (fd_ >= 0) close(fd_);
        if (!temporary_.empty()) unlink(temporary_.c_str());
    }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    std::optional<WriteError> Open() {
        const fs::path name(name_);
        std::string pattern = (name.parent_path() / ("." + name.filename().string() + ".XXXXXX")).string();
        fd_ = mkstemp(pattern.data());
        if (fd_ < 0) return CannotWrite(name_, std::strerror(errno));
        temporary_ = pattern;
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fd_, 0666 & ~mask);
        return std::nullopt;
    }

    static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length) {
        auto* file = static_cast<PendingFile*>(closure);
        while (length > 0) {
            const ssize_t n = write(file->fd_, data, length);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                if (file->error_ == 0) file->error_ = n < 0 ? errno : ENOSPC;
                return CAIRO_STATUS_WRITE_ERROR;
            }
            data += n;
            length -= static_cast<unsigned int>(n);
        }
        return CAIRO_STATUS_SUCCESS;
    }

    // After cairo has finished: none when the whole file is on disk under its
    // temporary name.
    std::optional<WriteError> Close(cairo_status_t status) {
        const int fd = fd_;
        fd_ = -1;
        if (close(fd) != 0 && error_ == 0) error_ = errno;
        if (error_ != 0) return CannotWrite(name_, std::strerror(error_));
        if (status != CAIRO_STATUS_SUCCESS) return CannotWrite(name_, cairo_status_to_string(status));
        return std::nullopt;
    }

    // Gives the file its own name.
    std::optional<WriteError> Keep() {
        if (rename(temporary_.c_str(), name_.c_str()) != 0) return CannotWrite(name_, std::strerror(errno));
        temporary_.clear();
        return std::nullopt;
    }

private:
    std::string name_;
    std::string temporary_;
    int fd_ = -1;
    int error_ = 0;
};

PageLayout LayoutOf(const Sheet& sheet, const PageContent& page) {
    return LayOutPage(sheet.paper, page.kind, sheet.perPage, !page.heading.empty());
}

// The status of a surface once finished, the stream's own error first.
cairo_status_t Finished(cairo_surface_t* surface) {
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    return status;
}

// The PDF of every page; it stops early, writing nothing, once a signal is caught.
std::optional<WriteError> WritePdf(const Sheet& sheet, const std::vector<PageContent>& pages,
                                   PageDrawer& drawer, const SignalsHeld& signals, PendingFile& file) {
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
        PendingFile::Write, &file, sheet.paper.width, sheet.paper.height);
    // An empty creation date leaves it out: the same sheet is the same file.
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, "");
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, kCreator);
    if (!sheet.title.empty()) {
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, sheet.title.c_str());
    }
    cairo_t* cr = cairo_create(surface);
    for (const PageContent& page : pages) {
        if (signals.Caught()) break;
        drawer.Draw(cr, sheet.paper, LayoutOf(sheet, page), page);
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    return file.Close(Finished(surface));
}

std::optional<WriteError> WriteSvg(const Sheet& sheet, const PageContent& page, PageDrawer& drawer,
                                   PendingFile& file) {
    cairo_surface_t* surface =
        cairo_svg_surface_create_for_stream(PendingFile::Write, &file, sheet.paper.width, sheet.paper.height);
    cairo_t* cr = cairo_create(surface);
    drawer.Draw(cr, sheet.paper, LayoutOf(sheet, page), page);
    cairo_destroy(cr);
    return file.Close(Finished(surface));
}

std::optional<WriteError> WritePng(const Sheet& sheet, const PageContent& page, PageDrawer& drawer,
                                   PendingFile& file) {
    const double scale = kPngDotsPerInch / kPointsPerInch;
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(std::lround(sheet.paper.width * scale)),
                                   static_cast<int>(std::lround(sheet.paper.height * scale)));
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    drawer.Draw(cr, sheet.paper, LayoutOf(sheet, page), page);
    cairo_destroy(cr);
    cairo_status_t status = cairo_surface_status(surface);
    if (status == CAIRO_STATUS_SUCCESS) {
        status = cairo_surface_write_to_png_stream(surface, PendingFile::Write, &file);
    }
    cairo_surface_destroy(surface);
    return file.Close(status);
}

}  // namespace

std::optional<WriteError> CheckWritable(const std::string& path) {
    std::error_code error;
    if (fs::is_directory(path, error)) return CannotWrite(path, "it is a folder");
    PendingFile probe(path);
    return probe.Open();
}

std::optional<WriteError> WriteSheet(const Sheet& sheet, SheetFormat format, const std::string& path,
                                     const std::vector<PrintedBoard>& boards) {
    const std::vector<PageContent> pages = PagesOf(sheet, boards);
    const std::vector<std::string> names = PageFiles(path, format, pages.size());
    PageDrawer drawer(sheet.language);
    const SignalsHeld signals;  // outlives the files, so that they go first
    std::vector<std::unique_ptr<PendingFile>> files;
    const size_t fileCount = format == SheetFormat::Pdf ? 1 : pages.size();
    for (size_t i = 0; i < fileCount && !signals.Caught(); ++i) {
        files.push_back(std::make_unique<PendingFile>(names[i]));
        PendingFile& file = *files.back();
        std::optional<WriteError> error = file.Open();
        if (!error) {
            switch (format) {
                case SheetFormat::Pdf:
                    error = WritePdf(sheet, pages, drawer, signals, file);
                    break;
                case SheetFormat::Svg:
                    error = WriteSvg(sheet, pages[i], drawer, file);
                    break;
                case SheetFormat::Png:
                    error = WritePng(sheet, pages[i], drawer, file);
                    break;
            }
        }
        if (error) return error;
    }
    if (signals.Caught()) return CannotWrite(path, strsignal(caughtSignal));
    for (const auto& file : files) {
        if (std::optional<WriteError> error = file->Keep()) return error;
    }
    return std::nullopt;
}

}  // namespace keza_print
