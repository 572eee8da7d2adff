#pragma once

#include <QString>

#include <stdexcept>

// A run-time error as the program reports it: the number and the description
// that "Error n. " messages show. Every platform library throws this type.
class RuntimeError : public std::runtime_error
{
public:
    RuntimeError(int number, const QString &description)
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description)
    {
    }

    int Number() const { return m_number; }
    const QString &Description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};
