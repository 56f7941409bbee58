package P { }
}}
{