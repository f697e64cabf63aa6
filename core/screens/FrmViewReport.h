#pragma once
// The report viewer: shows the report file RptFile, zooms, prints it raw to
// the report printer or through the print dialog, and cuts a page range out
// of it into "FrTo.Vlm" in the data folder. It reads the report variables
// when it loads; one viewer at a time.

#include <QFont>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QTextEdit;
class QPushButton;

namespace kovra {

class FrmViewReport : public QWidget {
    Q_OBJECT
public:
    // Shows the viewer; one that is already open comes to the front as it is.
    static FrmViewReport* open(QWidget* parent = nullptr);
    static FrmViewReport* current();

    explicit FrmViewReport(QWidget* parent = nullptr);
    ~FrmViewReport() override;

    // Shows pages frPg to toPg of the report (through the page-range file).
    void PrepareFromToPages(int frPg, int toPg);

    double baseFontSize() const { return baseFontSize_; }
    QString fromToFile() const { return fromToFile_; }

    // The report text as the viewer shows it: printer codes taken out.
    static QString displayText(const QStringList& lines, bool keepFormFeeds = false);
    // The pages of a report text: the parts between form feeds that hold anything.
    static int pagesIn(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void loadReport();
    // As wide as the report's lines at the zoom shown and as tall as `room`,
    // its frame included, never wider than `room`.
    QSize readableSize(const QSize& room) const;
    void showFile(const QString& path);
    void showText(const QString& text);
    void applyZoom();
    void printRaw();
    void printThroughDialog();
    void printFromTo();
    void stepBox(QLineEdit* box, int by);

    QTextEdit* rtbRep_;
    QComboBox* cmbZoom_;
    QPushButton* cmdPrint_;
    QPushButton* cmdExport_;
    QPushButton* cmdFromTo_;
    QPushButton* cmdClose_;
    QLineEdit* txtNofPages_;
    QLineEdit* txtFromPage_;
    QLineEdit* txtToPage_;
    double baseFontSize_ = 12;
    QString fromToFile_;
};

}  // namespace kovra
