#pragma once

#include "editor/PrinterTarget.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPicture>
#include <QStringList>
#include <optional>

// A printer that records what each job lays out: its font, and the lines of every page with their
// places. Lines are measured on an image of the printer's resolution. A step can be told to fail
// once, the way a printer fails in the middle of a job.
class FakePrinterTarget : public PrinterTarget {
public:
    enum class Step { BeginDoc, PrintLine, NewPage, EndDoc };

    struct Line {
        QString text;
        QPointF topLeft;
    };
    struct Job {
        QFont font;
        QList<QList<Line>> pages;
        bool ended = false;
        bool aborted = false;

        QStringList texts(int page) const {
            QStringList texts;
            for (const Line& line : pages.at(page)) {
                texts.append(line.text);
            }
            return texts;
        }
    };

    // An A4 sheet less 20 mm all round, at 300 dots per inch.
    explicit FakePrinterTarget(int dpi = 300, QSizeF pageSize = QSizeF(2008, 3035))
        : device_(1, 1, QImage::Format_RGB32)
        , pageSize_(pageSize) {
        const int dotsPerMeter = qRound(dpi / 0.0254);
        device_.setDotsPerMeterX(dotsPerMeter);
        device_.setDotsPerMeterY(dotsPerMeter);
    }

    void setPageSize(QSizeF size) { pageSize_ = size; }
    void setValid(bool valid) { valid_ = valid; }
    void failNext(Step step) { failing_ = step; }

    const QList<Job>& jobs() const { return jobs_; }

    bool IsValid() const override { return valid_; }
    bool Landscape() const override { return pageSize_.width() > pageSize_.height(); }
    void setLandscape(bool landscape) override {
        if (landscape != Landscape()) {
            pageSize_.transpose();
        }
    }
    bool BeginDoc(const QFont& font) override {
        if (fails(Step::BeginDoc)) {
            return false;
        }
        jobs_.append(Job{font, {{}}});
        running_ = true;
        painter_.begin(&picture_);
        return true;
    }
    QPaintDevice* Device() override { return &device_; }
    QSizeF PageSize() const override { return pageSize_; }
    bool PrintLine(const QString& text, const QPointF& topLeft, const QTextOption&) override {
        if (!running_ || fails(Step::PrintLine)) {
            return false;
        }
        jobs_.last().pages.last().append({text, topLeft});
        return true;
    }
    // Whole pages are drawn on a picture that records them and is dropped.
    QPainter* Painter() override { return running_ ? &painter_ : nullptr; }
    bool NewPage() override {
        if (!running_ || fails(Step::NewPage)) {
            return false;
        }
        jobs_.last().pages.append(QList<Line>());
        return true;
    }
    bool EndDoc() override {
        if (!running_) {
            return false;
        }
        running_ = false;
        painter_.end();
        if (fails(Step::EndDoc)) {
            return false;
        }
        jobs_.last().ended = true;
        return true;
    }
    void AbortDoc() override {
        running_ = false;
        painter_.end();
        jobs_.last().aborted = true;
    }

private:
    bool fails(Step step) {
        if (failing_ != step) {
            return false;
        }
        failing_.reset();
        return true;
    }

    QImage device_;
    QPicture picture_;
    QPainter painter_;
    QSizeF pageSize_;
    bool valid_ = true;
    bool running_ = false;
    std::optional<Step> failing_;
    QList<Job> jobs_;
};
