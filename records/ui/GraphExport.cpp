/*
 * Writes what the graph window shows as a CSV, PNG or PDF file, either after a save dialog
 * (exportGraph) or straight to a given name (writeGraphFile). exportGraph builds the dialog from
 * the kind's texts and the remembered folder, then hands the chosen name to writeGraphFile. That
 * function sends CSV to the logbook exporter and pictures to writePicture. Every failure comes
 * back as a message string; an empty string means success.
 */
#include "records/ui/GraphExport.h"

#include "platform/MessageBox.h"
#include "records/GraphFileName.h"
#include "records/LogbookCsv.h"
#include "records/ui/GraphPage.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStandardPaths>

namespace records {

namespace {

// The PDF's resolution; paintGraphPage gets it back through pdf.resolution() to scale the picture
// from twips to dots.
constexpr int PdfDotsPerInch = 600;

struct KindText
{
    const char *extension;
    const char *filter;
    const char *title;
};

KindText textOf(GraphExportKind kind)
{
    switch (kind) {
    case GraphExportKind::Csv:
        return {"csv", "CSV files (*.csv)", "Save the Graph's Values"};
    case GraphExportKind::Png:
        return {"png", "PNG pictures (*.png)", "Save the Graph as a Picture"};
    case GraphExportKind::Pdf:
        return {"pdf", "PDF documents (*.pdf)", "Save the Graph as a PDF Page"};
    }
    return {"", "", ""};
}

// Every write failure becomes one sentence naming the file, with the platform's separators, and
// the reason.
QString failure(const QString &fileName, const QString &why)
{
    return QStringLiteral("The graph could not be saved as \"%1\" (%2). Choose another "
                          "folder or name.")
        .arg(QDir::toNativeSeparators(fileName), why);
}

QString writePicture(const QString &fileName, const QImage &picture, GraphExportKind kind)
{
    // A null image means the callback was absent or produced nothing, and nothing is opened or
    // written.
    if (picture.isNull())
        return failure(fileName, QStringLiteral("the chart could not be drawn"));
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return failure(fileName, file.errorString());
    bool drawn = false;
    if (kind == GraphExportKind::Png) {
        drawn = picture.save(&file, "PNG");
    } else {
        QPdfWriter pdf(&file);
        pdf.setResolution(PdfDotsPerInch);
        pdf.setTitle(QStringLiteral("SWR Graph"));
        const QPageLayout page = graphPageLayout();
        pdf.setPageLayout(page);
        QPainter painter;
        drawn = painter.begin(&pdf);
        if (drawn) {
            paintGraphPage(painter, pdf.pageLayout(), pdf.resolution(), picture);
            drawn = painter.end();
        }
    }
    // Checked after drawing because QImage::save and the PDF painter write into the file and may
    // fail there. The device's own error is preferred as the reason, and cancelWriting drops the
    // temporary file so the target name is left untouched.
    if (!drawn || file.error() != QFileDevice::NoError) {
        const QString why = file.error() != QFileDevice::NoError
                                ? file.errorString()
                                : QStringLiteral("the picture could not be written");
        file.cancelWriting();
        return failure(fileName, why);
    }
    // Only commit puts the written data under the target name, and it can still fail at that step.
    if (!file.commit())
        return failure(fileName, file.errorString());
    return QString();
}

// The folder the last export went to in this run, else the user's documents.
QString &lastFolder()
{
    static QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder;
}

} // namespace

QString writeGraphFile(const QString &fileName, const GraphExportData &data, GraphExportKind kind)
{
    switch (kind) {
    case GraphExportKind::Csv:
        return exportReadingsCsv(data.readings, fileName);
    case GraphExportKind::Png:
        // A missing callback gives a null image, which writePicture reports as a chart that could
        // not be drawn.
        return writePicture(fileName, data.chartImage ? data.chartImage() : QImage(), kind);
    case GraphExportKind::Pdf:
        return writePicture(fileName, data.pageImage ? data.pageImage() : QImage(), kind);
    }
    return QString();
}

QString exportGraph(QWidget *parent, const GraphExportData &data, GraphExportKind kind)
{
    const KindText text = textOf(kind);
    QFileDialog dialog(parent, QString::fromLatin1(text.title));
    dialog.setObjectName(QStringLiteral("GraphExportDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QString::fromLatin1(text.filter));
    dialog.setDefaultSuffix(QString::fromLatin1(text.extension));
    // The remembered folder is used only while it still exists; otherwise the dialog opens in its
    // own default folder.
    if (!lastFolder().isEmpty() && QDir(lastFolder()).exists())
        dialog.setDirectory(lastFolder());
    dialog.selectFile(
        graphFileName(data.antenna, data.bandItem, data.date, QString::fromLatin1(text.extension)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString fileName = dialog.selectedFiles().constFirst();
    // Remembered before writing, so the next dialog opens in this folder even if this write fails.
    lastFolder() = QFileInfo(fileName).absolutePath();
    const QString problem = writeGraphFile(fileName, data, kind);
    // The user sees the message here, and the caller gets an empty name, just as for a cancel.
    if (!problem.isEmpty()) {
        platform::messageBox(problem, QStringLiteral("Graph Not Saved"),
                             platform::MessageButtons::Ok, parent);
        return QString();
    }
    return fileName;
}

} // namespace records
