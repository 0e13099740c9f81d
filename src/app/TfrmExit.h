#pragma once

#include <QDialog>

class QKeyEvent;
class QRadioButton;

// The exit prompt: save the open pages for the next start, and what to do next time.
class TfrmExit : public QDialog
{
    Q_OBJECT
public:
    enum Result { Yes = 100, No, Cancel };

    explicit TfrmExit(QWidget *parent = nullptr);

    // The "ActionWhenExit" value of the chosen radio button: 0, 1 or 2.
    int chosenAction() const;
    void chooseAction(int action);

    QRadioButton *chbPromptExit() const { return m_promptExit; }
    QRadioButton *chbSaveExit() const { return m_saveExit; }
    QRadioButton *chbExitDirectly() const { return m_exitDirectly; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QRadioButton *m_promptExit;
    QRadioButton *m_saveExit;
    QRadioButton *m_exitDirectly;
};
