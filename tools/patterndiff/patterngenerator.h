#pragma once

#include <QString>
#include <random>

// Random search patterns over the syntax both engines share, the rewritten escapes, the letters
// whose case folding is unusual, and, now and then, what only the backtracking engine has
// (back-references, look-around, atomic and possessive parts, its own escapes), so that the
// routing between the two is tried as well as each engine's answers.
class PatternGenerator
{
public:
    explicit PatternGenerator(unsigned seed) : m_random(seed) {}

    QString next();

private:
    QString alternatives(int depth);
    QString sequence(int depth);
    QString piece(int depth);
    QString atom(int depth);
    QString quantifier();
    QString bracketedClass();
    QString classItem();
    QString group(int depth);

    int below(int limit) { return int(m_random() % unsigned(limit)); }
    bool chance(int percent) { return below(100) < percent; }

    std::mt19937 m_random;
    int m_groups = 0;
};
