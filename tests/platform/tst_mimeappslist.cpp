#include "platform/association/MimeAppsList.h"

#include <QTest>

using association::withDefaultApplication;
using association::withoutDefaultApplication;

namespace {

QList<QByteArray> typesOf(const QStringList &types)
{
    QList<QByteArray> result;
    for (const QString &type : types)
        result.append(type.toUtf8());
    return result;
}

const QByteArray kPomelo = QByteArrayLiteral("pomelo.desktop");
const QStringList kWebFiles{QStringLiteral("text/html"), QStringLiteral("application/xhtml+xml")};
const QStringList kHttp{QStringLiteral("x-scheme-handler/http")};

} // namespace

// Pomelo made the desktop's default in mimeapps.list and taken out again, with everything else
// in the user's file left as it stood.
class TestMimeAppsList : public QObject
{
    Q_OBJECT

private slots:
    void registerThenRestore_data()
    {
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QByteArray>("registered");
        QTest::addColumn<QByteArray>("restored");

        QTest::newRow("missing or empty file")
            << QByteArray() << kHttp << QByteArray("[Default Applications]\nx-scheme-handler/http=pomelo.desktop;\n")
            << QByteArray();
        QTest::newRow("other applications' defaults")
            << QByteArray("[Default Applications]\ntext/html=firefox.desktop\nx-scheme-handler/http=firefox.desktop;\n")
            << kWebFiles
            << QByteArray("[Default Applications]\ntext/html=pomelo.desktop;firefox.desktop\n"
                          "x-scheme-handler/http=firefox.desktop;\napplication/xhtml+xml=pomelo.desktop;\n")
            << QByteArray("[Default Applications]\ntext/html=firefox.desktop\nx-scheme-handler/http=firefox.desktop;\n");
        const QByteArray commented = "# kept by hand\n[Added Associations]\ntext/html=firefox.desktop;pomelo.desktop;\n\n"
                                     "[Default Applications]\n# browsers\nx-scheme-handler/http=firefox.desktop;\n"
                                     "\n[Removed Associations]\ntext/plain=gedit.desktop;\n";
        QTest::newRow("comments, blank lines and other groups")
            << commented << kHttp
            << QByteArray("# kept by hand\n[Added Associations]\ntext/html=firefox.desktop;pomelo.desktop;\n\n"
                          "[Default Applications]\n# browsers\nx-scheme-handler/http=pomelo.desktop;firefox.desktop;\n"
                          "\n[Removed Associations]\ntext/plain=gedit.desktop;\n")
            << commented;
        QTest::newRow("no default group")
            << QByteArray("[Added Associations]\nx-scheme-handler/http=a.desktop;\n") << kHttp
            << QByteArray("[Added Associations]\nx-scheme-handler/http=a.desktop;\n"
                          "[Default Applications]\nx-scheme-handler/http=pomelo.desktop;\n")
            << QByteArray("[Added Associations]\nx-scheme-handler/http=a.desktop;\n");
        QTest::newRow("empty default group before another")
            << QByteArray("[Default Applications]\n\n[Added Associations]\nx=y.desktop;\n") << kHttp
            << QByteArray("[Default Applications]\nx-scheme-handler/http=pomelo.desktop;\n\n[Added Associations]\nx=y.desktop;\n")
            << QByteArray("[Default Applications]\n\n[Added Associations]\nx=y.desktop;\n");
        QTest::newRow("last line without its end")
            << QByteArray("[Default Applications]\ntext/html=firefox.desktop") << kWebFiles
            << QByteArray("[Default Applications]\ntext/html=pomelo.desktop;firefox.desktop\n"
                          "application/xhtml+xml=pomelo.desktop;")
            << QByteArray("[Default Applications]\ntext/html=firefox.desktop");
        QTest::newRow("blanks around the equals sign")
            << QByteArray("[Default Applications]\ntext/html = firefox.desktop;\n") << kWebFiles
            << QByteArray("[Default Applications]\ntext/html = pomelo.desktop;firefox.desktop;\n"
                          "application/xhtml+xml=pomelo.desktop;\n")
            << QByteArray("[Default Applications]\ntext/html = firefox.desktop;\n");
        QTest::newRow("an application whose name ends alike")
            << QByteArray("[Default Applications]\nx-scheme-handler/http=org.pomelo.desktop;\n") << kHttp
            << QByteArray("[Default Applications]\nx-scheme-handler/http=pomelo.desktop;org.pomelo.desktop;\n")
            << QByteArray("[Default Applications]\nx-scheme-handler/http=org.pomelo.desktop;\n");
        QTest::newRow("a type that only begins alike")
            << QByteArray("[Default Applications]\nx-scheme-handler/https=pomelo.desktop;\n") << kHttp
            << QByteArray("[Default Applications]\nx-scheme-handler/https=pomelo.desktop;\n"
                          "x-scheme-handler/http=pomelo.desktop;\n")
            << QByteArray("[Default Applications]\nx-scheme-handler/https=pomelo.desktop;\n");

        // Pomelo named before: it comes first, and only it goes again.
        QTest::newRow("Pomelo among several")
            << QByteArray("[Default Applications]\nx-scheme-handler/http=other.desktop;pomelo.desktop;third.desktop;\n")
            << kHttp
            << QByteArray("[Default Applications]\nx-scheme-handler/http=pomelo.desktop;other.desktop;third.desktop;\n")
            << QByteArray("[Default Applications]\nx-scheme-handler/http=other.desktop;third.desktop;\n");
        QTest::newRow("Pomelo first")
            << QByteArray("[Default Applications]\nx-scheme-handler/http=pomelo.desktop;other.desktop;\n") << kHttp
            << QByteArray("[Default Applications]\nx-scheme-handler/http=pomelo.desktop;other.desktop;\n")
            << QByteArray("[Default Applications]\nx-scheme-handler/http=other.desktop;\n");
        QTest::newRow("Pomelo alone goes with its entry")
            << QByteArray("[Default Applications]\ntext/plain=gedit.desktop;\nx-scheme-handler/http=pomelo.desktop;\n")
            << kHttp << QByteArray("[Default Applications]\ntext/plain=gedit.desktop;\nx-scheme-handler/http=pomelo.desktop;\n")
            << QByteArray("[Default Applications]\ntext/plain=gedit.desktop;\n");
    }
    void registerThenRestore()
    {
        QFETCH(QByteArray, original);
        QFETCH(QStringList, types);
        QFETCH(QByteArray, registered);
        QFETCH(QByteArray, restored);

        const QByteArray afterRegister = withDefaultApplication(original, typesOf(types), kPomelo);
        QCOMPARE(afterRegister, registered);
        QCOMPARE(withDefaultApplication(afterRegister, typesOf(types), kPomelo), registered);
        QCOMPARE(withoutDefaultApplication(afterRegister, typesOf(types), kPomelo), restored);
    }

    // Restoring a file in which those types do not name Pomelo as a default changes nothing.
    void restoreLeavesOthersAlone_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty entry") << QByteArray("[Default Applications]\nx-scheme-handler/http=\n");
        QTest::newRow("Pomelo in another group")
            << QByteArray("[Added Associations]\nx-scheme-handler/http=pomelo.desktop;\n[Default Applications]\n");
        QTest::newRow("Pomelo for another type")
            << QByteArray("[Default Applications]\nx-scheme-handler/ftp=pomelo.desktop;\n");
        QTest::newRow("no default group") << QByteArray("# nothing\n");
    }
    void restoreLeavesOthersAlone()
    {
        QFETCH(QByteArray, text);
        QCOMPARE(withoutDefaultApplication(text, typesOf(kHttp), kPomelo), text);
    }
};

QTEST_GUILESS_MAIN(TestMimeAppsList)
#include "tst_mimeappslist.moc"
