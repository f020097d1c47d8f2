#pragma once

#include <QWidget>

// The window shown while the program creates its windows.
class TSplash : public QWidget
{
    Q_OBJECT

public:
    TSplash();
};
