/*
 * Handles the events already pending and returns, without waiting for more.
 */
#include <QCoreApplication>

void waitAWhile()
{
    QCoreApplication::processEvents();
}
