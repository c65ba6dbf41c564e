#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv)
{
    // As the program runs: one picture pixel is one device pixel.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Pennalo"));
    return RUN_ALL_TESTS();
}
